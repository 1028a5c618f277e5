/*
 * Lays out an alert from its type number and turns each button into a result number. The
 * constructor fills in the texts, hides the buttons the type doesn't need and sizes the dialog
 * from the measured text; resized() then places the buttons under that text. A click ends the
 * dialog through closeDialog. The static calls at the end don't build this component themselves:
 * they ask the installed prompts and reduce the answer to what their callers expect.
 */
#include "components/AlertDialogComponent.h"

#include "components/DialogSupport.h"
#include "platform/CZTRResource.h"
#include "product/application/LibrarianPrompts.h"

namespace
{
constexpr int dialogWidth = 420;
} // namespace

AlertDialogComponent::AlertDialogComponent(int alertType, const juce::String& text) : type(alertType), message(text)
{
    messageEditor.setMultiLine(true, true);
    messageEditor.setReadOnly(true);
    messageEditor.setCaretVisible(false);
    messageEditor.setScrollbarsShown(false);
    messageEditor.setPopupMenuEnabled(false);
    // Only shows the text: the keyboard stays with the dialog, whose Return is OK or Yes.
    messageEditor.setWantsKeyboardFocus(false);
    messageEditor.setMouseClickGrabsKeyboardFocus(false);
    messageEditor.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    messageEditor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00ffffff));
    messageEditor.setColour(juce::TextEditor::highlightColourId, juce::Colour(0x40ffffff));
    messageEditor.setColour(juce::TextEditor::shadowColourId, juce::Colour(0x00000000));
    messageEditor.setBounds(16, 16, 384, 56);
    addAndMakeVisible(messageEditor);

    styleDialogButton(yesButton);
    styleDialogButton(noButton, juce::Colour(0x49333333));
    styleDialogButton(cancelButton);
    yesButton.setBounds(16, 88, 88, 24);
    noButton.setBounds(106, 88, 88, 24);
    for (auto* button : {&yesButton, &noButton, &cancelButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }

    for (juce::Component* child :
         {static_cast<juce::Component*>(&messageEditor), static_cast<juce::Component*>(&yesButton),
          static_cast<juce::Component*>(&noButton), static_cast<juce::Component*>(&cancelButton)})
        child->setLookAndFeel(&lookAndFeel);

    // The text has to be in place before the sizes below, because textHeight() measures what the
    // editor holds.
    messageEditor.setText(message, false);
    yesButton.setButtonText(getLocalizedString(type == yesNoCancel ? "CommonYes" : "CommonOK"));
    noButton.setButtonText(getLocalizedString("CommonNo"));
    cancelButton.setButtonText(getLocalizedString("CommonCancel"));
    noButton.setVisible(type == yesNoCancel);
    cancelButton.setVisible(type != messageOnly);

    setSize(dialogWidth, 120);
    // The 41 is the gap of 25 between text and buttons plus 16 below the buttons. A text 40 high
    // gives 24 + 40 + 16 + 41 = 121, with the buttons from 81 to 105. Change it together with
    // buttonTop in resized().
    setSize(dialogWidth, yesButton.getHeight() + textHeight() + messageEditor.getY() + 41);
}

AlertDialogComponent::~AlertDialogComponent()
{
    // The children keep a plain pointer to lookAndFeel, which is declared after them and so
    // destroyed first.
    for (juce::Component* child :
         {static_cast<juce::Component*>(&messageEditor), static_cast<juce::Component*>(&yesButton),
          static_cast<juce::Component*>(&noButton), static_cast<juce::Component*>(&cancelButton)})
        child->setLookAndFeel(nullptr);
}

int AlertDialogComponent::textHeight() const { return messageEditor.getTextHeight(); }

void AlertDialogComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff333333)); }

void AlertDialogComponent::resized()
{
    cancelButton.setBounds(dialogWidth - 104, 88, 88, 24);

    // The buttons follow the laid-out text; the editor itself keeps its height.
    const int buttonTop = messageEditor.getY() + textHeight() + 25;
    for (auto* button : {&yesButton, &noButton, &cancelButton})
        button->setTopLeftPosition(button->getX(), buttonTop);

    const int right = messageEditor.getRight();
    // The editor's right edge is 400, so a lone OK starts at 312; with Cancel at 312, OK moves to
    // 208, leaving 16 between them. Yes, No and Cancel start at 16, 120 and 312.
    switch (type)
    {
    case messageOnly:
        yesButton.setTopLeftPosition(right - 88, buttonTop);
        break;
    case okCancel:
        yesButton.setTopLeftPosition(right - 192, buttonTop);
        cancelButton.setTopLeftPosition(right - 88, buttonTop);
        break;
    default:
        yesButton.setTopLeftPosition(messageEditor.getX(), buttonTop);
        noButton.setTopLeftPosition(messageEditor.getX() + 104, buttonTop);
        cancelButton.setTopLeftPosition(right - 88, buttonTop);
        break;
    }
}

void AlertDialogComponent::buttonClicked(juce::Button* button)
{
    // The numbers match Prompts::Answer: yes 1, no 2, cancel 0.
    if (button == &yesButton)
        closeDialog(*this, 1);
    else if (button == &noButton)
        closeDialog(*this, 2);
    else
        closeDialog(*this, 0);
}

void AlertDialog::showMessage(const juce::String& title, const juce::String& message)
{
    x30417_application::getPrompts().showMessage(title, message);
}

bool AlertDialog::showOkCancel(const juce::String& title, const juce::String& message)
{
    // Both cancel and notShown give false, so an unshown question never counts as consent.
    return x30417_application::getPrompts().askOkCancel(title, message) == application::Prompts::yes;
}

int AlertDialog::showYesNoCancel(const juce::String& title, const juce::String& message)
{
    const auto answer = x30417_application::getPrompts().askYesNoCancel(title, message);
    // Turns notShown (-1) into 0, the value of Cancel; 0, 1 and 2 pass through unchanged.
    return answer == application::Prompts::notShown ? 0 : answer;
}
