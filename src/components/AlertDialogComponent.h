#pragma once

#include "product/ui/DefaultLookAndFeel.h"

#include "components/DialogSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of an alert: a message and OK (type 0), OK and Cancel (type 1)
    or Yes, No and Cancel (type 2). The dialog grows with the message text.
    Results: Yes/OK 1, No 2, Cancel 0. */
class AlertDialogComponent : public juce::Component, public juce::Button::Listener, public DialogWithDefaultButton
{
public:
    enum Type
    {
        messageOnly = 0,
        okCancel = 1,
        yesNoCancel = 2
    };

    AlertDialogComponent(int type, const juce::String& message);
    ~AlertDialogComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void buttonClicked(juce::Button*) override;

    juce::TextEditor& getMessageEditor() noexcept { return messageEditor; }
    juce::TextButton& getYesButton() noexcept { return yesButton; }
    /** OK or Yes. */
    juce::Button& getDefaultButton() override { return yesButton; }
    juce::TextButton& getNoButton() noexcept { return noButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    int textHeight() const;

    int type;
    juce::String message;
    juce::TextEditor messageEditor{"new text editor"};
    juce::TextButton yesButton{"new button"};
    juce::TextButton noButton{"new button"};
    juce::TextButton cancelButton{"new button"};
    x30417_ui::DefaultLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AlertDialogComponent)
};

/** The three alerts, asked through the installed prompts. Each refuses to
    show while another modal dialog is up. */
class AlertDialog
{
public:
    virtual ~AlertDialog() = default;

    static void showMessage(const juce::String& title, const juce::String& message);
    /** True when the user chose OK. */
    static bool showOkCancel(const juce::String& title, const juce::String& message);
    /** 1 Yes, 2 No, 0 Cancel, closed or not shown. */
    static int showYesNoCancel(const juce::String& title, const juce::String& message);
};
