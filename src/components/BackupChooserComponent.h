#pragma once

#include "components/DialogSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The backups to open, newest first, one row each (its date and time), with
    Open and Cancel. The newest is selected and the list has the keyboard, so
    Return opens it and the arrow keys move through the others; a double-click
    opens the one clicked. Ends with 1 when a backup was chosen, 0 for Cancel,
    Escape or the close button. Without backups it says why there are none. */
class BackupChooserComponent : public juce::Component,
                               public DialogWithDefaultButton,
                               public DialogWithFirstFocus,
                               private juce::ListBoxModel
{
public:
    explicit BackupChooserComponent(juce::Array<juce::File> newestFirst);
    ~BackupChooserComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    juce::Button& getDefaultButton() override { return openButton; }
    juce::Component& getFirstFocus() override { return list; }
    juce::ListBox& getList() noexcept { return list; }
    /** The backup selected, or none. */
    juce::File getChosenBackup() const;

private:
    int getNumRows() override { return backups.size(); }
    void paintListBoxItem(int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged(int) override;
    void listBoxItemDoubleClicked(int, const juce::MouseEvent&) override;
    void returnKeyPressed(int) override;

    juce::Array<juce::File> backups;
    juce::ListBox list;
    juce::Label emptyLabel;
    juce::TextButton openButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BackupChooserComponent)
};
