/*
 * Runs one modal dialog from launch to result code and supplies the shared look of labels and
 * buttons. The content belongs to the caller, while the window deletes itself, so the window is
 * held by a pointer that turns null. Around the modal loop, two helpers live on the stack: one
 * turns an unused Return into a click, the other passes the window's focus to a component. A
 * button's click handler calls closeDialog, whose code comes back as runModalDialog's return
 * value.
 */
#include "components/DialogSupport.h"

#include "platform/CZTRMessageLoop.h"

#include <optional>

bool ReturnPressesButton::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    // Returning false lets the key travel on to whoever else listens, so a hidden or disabled
    // button does not swallow Return.
    if (key != juce::KeyPress::returnKey || ! button.isShowing() || ! button.isEnabled())
        return false;
    button.triggerClick();
    return true;
}

namespace
{
/** While it lives, hands the keyboard on to a component whenever its window
    has it itself. */
class FocusHandOver : private juce::FocusChangeListener
{
public:
    FocusHandOver(juce::Component& windowToWatch, juce::Component& firstFocus)
        : window(&windowToWatch), target(&firstFocus)
    {
        // JUCE reports focus changes through a later message, so registering after the window has
        // launched still catches the focus it takes on appearing.
        juce::Desktop::getInstance().addFocusChangeListener(this);
    }
    ~FocusHandOver() override { juce::Desktop::getInstance().removeFocusChangeListener(this); }

private:
    void globalFocusChanged(juce::Component* focused) override
    {
        if (focused != nullptr && focused == window.getComponent() && target != nullptr && target->isShowing())
            target->grabKeyboardFocus();
    }

    // Both pointers turn null when their component is deleted, which can happen while this
    // listener is still registered.
    juce::Component::SafePointer<juce::Component> window, target;
};
} // namespace

int runModalDialog(juce::Component& content, const juce::String& title)
{
    juce::DialogWindow::LaunchOptions options;
    options.content.setNonOwned(&content);
    options.dialogTitle = title;
    // The title bar is drawn in the window's colour: the dark grey of the
    // progress dialog and of every content, so all dialogs have one look.
    options.dialogBackgroundColour = juce::Colour(0xff333333);
    options.useNativeTitleBar = false;
    options.resizable = false;
    options.escapeKeyTriggersCloseButton = true;
    options.componentToCentreAround = nullptr;
    // The window deletes itself when its modal state ends.
    juce::Component::SafePointer<juce::DialogWindow> window(options.launchAsync());
    // Declared outside the if because the window keeps a bare pointer to it during the whole modal
    // loop.
    std::optional<ReturnPressesButton> returnKey;
    if (auto* withDefault = dynamic_cast<DialogWithDefaultButton*>(&content))
        window->addKeyListener(&returnKey.emplace(withDefault->getDefaultButton()));
    std::optional<FocusHandOver> firstFocus;
    if (auto* withFirstFocus = dynamic_cast<DialogWithFirstFocus*>(&content))
        firstFocus.emplace(*window, withFirstFocus->getFirstFocus());
    const auto result = CZTRMessageLoop::runModalLoop(*window);
    // Escape or a button may already have led to the window's deletion. If it still exists, the
    // listener must come off before returnKey leaves scope.
    if (window != nullptr && returnKey)
        window->removeKeyListener(&*returnKey);
    return result;
}

void closeDialog(juce::Component& component, int result)
{
    // The search goes upwards from the component, so a content can pass itself without knowing its
    // window.
    if (auto* window = component.findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState(result);
}

void styleDialogLabel(juce::Label& label)
{
    label.setFont(juce::Font(15.0f, juce::Font::plain).withTypefaceStyle("Regular"));
    label.setJustificationType(juce::Justification::centredLeft);
    label.setEditable(false, false, false);
    label.setColour(juce::TextEditor::textColourId, juce::Colour(0xff000000));
    label.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
}

void styleDialogButton(juce::TextButton& button, juce::Colour buttonColour)
{
    button.setColour(juce::TextButton::buttonColourId, buttonColour);
    button.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0x69999999));
    button.setColour(juce::TextButton::textColourOffId, juce::Colour(0xffffffff));
    button.setColour(juce::TextButton::textColourOnId, juce::Colour(0xffffffff));
    // Declaring all four edges connected is what makes the look and feel leave the corners
    // unrounded.
    button.setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight |
                             juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
}
