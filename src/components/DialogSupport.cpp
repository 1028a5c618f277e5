#include "components/DialogSupport.h"

#include "platform/CZTRMessageLoop.h"

#include <optional>

bool ReturnPressesButton::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    if (key != juce::KeyPress::returnKey || ! button.isShowing() || ! button.isEnabled())
        return false;
    button.triggerClick();
    return true;
}

int runModalDialog(juce::Component& content, const juce::String& title)
{
    juce::DialogWindow::LaunchOptions options;
    options.content.setNonOwned(&content);
    options.dialogTitle = title;
    options.dialogBackgroundColour = juce::Colours::white;
    options.useNativeTitleBar = false;
    options.resizable = false;
    options.escapeKeyTriggersCloseButton = true;
    options.componentToCentreAround = nullptr;
    // The window deletes itself when its modal state ends.
    juce::Component::SafePointer<juce::DialogWindow> window(options.launchAsync());
    std::optional<ReturnPressesButton> returnKey;
    if (auto* withDefault = dynamic_cast<DialogWithDefaultButton*>(&content))
        window->addKeyListener(&returnKey.emplace(withDefault->getDefaultButton()));
    const auto result = CZTRMessageLoop::runModalLoop(*window);
    if (window != nullptr && returnKey)
        window->removeKeyListener(&*returnKey);
    return result;
}

void closeDialog(juce::Component& component, int result)
{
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
    button.setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight |
                             juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
}
