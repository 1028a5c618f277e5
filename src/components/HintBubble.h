#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A short text in a dark bubble under a component, inside the same window,
    for as long as the owner keeps it; clicks go through it. */
class HintBubble : public juce::Component
{
public:
    HintBubble();

    /** Shows the text under the target (above it where the window ends first),
        as a child of the target's window. */
    void showUnder(juce::Component& target, const juce::String& text);
    const juce::String& getText() const noexcept { return text; }

    void paint(juce::Graphics&) override;

private:
    static juce::Font font() { return juce::Font(14.0f); }

    juce::String text;
};
