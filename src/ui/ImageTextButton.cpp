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

void ImageTextButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    juce::ImageButton::paintButton(g, highlighted, down);

    g.setFont(textFont);
    g.setColour(textColour);
    g.drawText(getButtonText(), 0, -textLift(highlighted, down), getWidth(), getHeight(), juce::Justification::centred,
               true);
}
} // namespace ui
