#include "ui/ImageTextButton.h"

#include "ui/FontLibrary.h"

namespace ui
{
ImageTextButton::ImageTextButton(const juce::String& buttonName)
    : juce::ImageButton(buttonName), textFont(FontLibrary::getInstance()->getFont("ImageTextButton"))
{
}

int ImageTextButton::textLift(bool highlighted, bool down) noexcept
{
    if (! highlighted)
        return 3;
    return down ? 0 : 2;
}

namespace
{
constexpr int textInset = 4;
} // namespace

void ImageTextButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    juce::ImageButton::paintButton(g, highlighted, down);

    g.setFont(textFont);
    g.setColour(textColour);
    // A long or translated text is narrowed a little rather than cut at the frame.
    g.drawFittedText(getButtonText(), textInset, -textLift(highlighted, down), getWidth() - 2 * textInset, getHeight(),
                     juce::Justification::centred, 1, 0.75f);
}
} // namespace ui
