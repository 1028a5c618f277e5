#pragma once

#include "components/DialogSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The framework's file browser with its action button (Open or Save) and
    Cancel, shown with runModalDialog like every other dialog of the librarian,
    so that it has the same title bar. It ends with 1 once a file is chosen
    (the action button, a double-click, or Return in the name box) and with 0
    for Cancel, Escape or the close button. The name box has the keyboard as
    the dialog comes up, so a user types a name or a path at once. In save mode
    New Folder asks for a name and creates the folder in the one shown. */
class FileChooserComponent : public juce::Component,
                             public DialogWithDefaultButton,
                             public DialogWithFirstFocus,
                             private juce::FileBrowserListener
{
public:
    explicit FileChooserComponent(juce::FileBrowserComponent& browser);
    ~FileChooserComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    juce::Button& getDefaultButton() override { return actionButton; }
    juce::Component& getFirstFocus() override
    {
        if (nameBox != nullptr)
            return *nameBox;
        return *this;
    }
    juce::TextEditor* getNameBox() const noexcept { return nameBox; }

private:
    void selectionChanged() override;
    void fileClicked(const juce::File&, const juce::MouseEvent&) override {}
    void fileDoubleClicked(const juce::File&) override;
    void browserRootChanged(const juce::File&) override { selectionChanged(); }
    void createNewFolder();

    juce::FileBrowserComponent& browser;
    juce::TextEditor* nameBox = nullptr;
    juce::TextButton actionButton, cancelButton, newFolderButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FileChooserComponent)
};
