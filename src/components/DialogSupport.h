#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A dialog content with a default button (OK, Yes), which Return presses
    unless a button or a text box that takes Return itself has the keyboard. */
class DialogWithDefaultButton
{
public:
    virtual ~DialogWithDefaultButton() = default;
    virtual juce::Button& getDefaultButton() = 0;
};

/** A dialog content with one component that takes the keyboard whenever the
    dialog window itself gets it, as it does when it comes up (a name box, a
    list to choose from). */
class DialogWithFirstFocus
{
public:
    virtual ~DialogWithFirstFocus() = default;
    virtual juce::Component& getFirstFocus() = 0;
};

/** Hears the keys no component of a dialog window took, and presses the
    button on Return while it shows and is enabled. */
class ReturnPressesButton : public juce::KeyListener
{
public:
    explicit ReturnPressesButton(juce::Button& buttonToPress) : button(buttonToPress) {}
    bool keyPressed(const juce::KeyPress& key, juce::Component*) override;

private:
    juce::Button& button;
};

/** Shows a dialog content modally, as every dialog of the librarian is shown:
    not owned by the window, with the title, the framework's own title bar in
    the progress dialog's dark grey, not resizable, centred on the screen, closing on Escape, and
    Return pressing the default button of a DialogWithDefaultButton, and the
    keyboard going to the first focus of a DialogWithFirstFocus.
    Returns the code the dialog ended with (0 when it was closed). */
int runModalDialog(juce::Component& content, const juce::String& title);

/** Ends the modal state of the nearest dialog window around a component with a
    result code; nothing happens outside a dialog window. */
void closeDialog(juce::Component& component, int result);

/** The dialogs' label style: height 15, plain, left-aligned and vertically
    centred, not editable, black on transparent while editing. */
void styleDialogLabel(juce::Label& label);

/** The dialogs' flat button style: translucent grey, white text, square corners. */
void styleDialogButton(juce::TextButton& button, juce::Colour buttonColour = juce::Colour(0x49666666));
