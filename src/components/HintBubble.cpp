/*
 * Measures the text first, then sizes and places the bubble in the coordinates of the target's
 * top-level window. showUnder() keeps the text in a member, and paint() lays it out again with the
 * same font and padding, so those must agree in both.
 */
#include "components/HintBubble.h"

namespace
{
constexpr int padding = 6;
constexpr int maximumWidth = 420;
} // namespace

HintBubble::HintBubble()
{
    setInterceptsMouseClicks(false, false);
    setWantsKeyboardFocus(false);
}

void HintBubble::showUnder(juce::Component& target, const juce::String& newText)
{
    auto* window = target.getTopLevelComponent();
    if (window == nullptr)
        return;
    text = newText;
    if (getParentComponent() != window)
        window->addChildComponent(this);

    juce::AttributedString laidOut;
    laidOut.append(text, font(), juce::Colours::white);
    juce::TextLayout layout;
    layout.createLayout(laidOut, static_cast<float>(maximumWidth - 2 * padding));
    // Text 100.3 wide gives 101 + 12 + 2 = 115; paint() takes the padding off again and has 103 to
    // lay out in.
    const auto width = juce::jmin(maximumWidth, static_cast<int>(std::ceil(layout.getWidth())) + 2 * padding + 2);
    const auto height = static_cast<int>(std::ceil(layout.getHeight())) + 2 * padding;

    const auto cell = window->getLocalArea(&target, target.getLocalBounds());
    auto y = cell.getBottom() + 2;
    if (y + height > window->getHeight())
        y = cell.getY() - 2 - height;
    // The inner jmax keeps the upper limit from going negative: a bubble wider than the window
    // starts at 0.
    const auto x = juce::jlimit(0, juce::jmax(0, window->getWidth() - width), cell.getX());
    setBounds(x, y, width, height);
    setVisible(true);
    toFront(false);
    repaint();
}

void HintBubble::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced(0.5f);
    g.setColour(juce::Colour(0xf0303030));
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(juce::Colour(0xff808080));
    g.drawRoundedRectangle(area, 4.0f, 1.0f);
    juce::AttributedString laidOut;
    laidOut.append(text, font(), juce::Colours::white);
    laidOut.setWordWrap(juce::AttributedString::byWord);
    laidOut.draw(g, getLocalBounds().reduced(padding).toFloat());
}
