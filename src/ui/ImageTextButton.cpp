/*
 * Paints an image button in two layers: first the picture, from the double-size set on a scaled
 * display and from the framework otherwise, then the text, raised by textLift() according to hover
 * and press. Until setImagesForScaledDisplays() supplies a valid normal picture, the framework's
 * pictures serve at any scale.
 */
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
    // A press without the highlight stays at 3, because this test comes first.
    if (! highlighted)
        return 3;
    return down ? 0 : 2;
}

namespace
{
// Kept free on both sides: a button 100 wide leaves 92 for its text.
constexpr int textInset = 4;
} // namespace

void ImageTextButton::setImagesForScaledDisplays(const juce::Image& normal, const juce::Image& over,
                                                 const juce::Image& down, juce::Colour hoverOverlay,
                                                 juce::Colour pressOverlay)
{
    scaledNormal = normal;
    scaledOver = over;
    scaledDown = down;
    scaledOverOverlay = hoverOverlay;
    scaledDownOverlay = pressOverlay;
    repaint();
}

void ImageTextButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    // Pictures drawn for 100 % would be enlarged, and blurred, on a scaled display.
    if (scaledNormal.isValid() && g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f)
    {
        // Press wins over hover. Validity is tested on the normal picture alone, so the three
        // belong together.
        auto& image = down ? scaledDown : highlighted ? scaledOver : scaledNormal;
        const auto overlay = down ? scaledDownOverlay : highlighted ? scaledOverOverlay : juce::Colour();
        getLookAndFeel().drawImageButton(g, &image, 0, 0, getWidth(), getHeight(), overlay, 1.0f, *this);
    }
    else
    {
        juce::ImageButton::paintButton(g, highlighted, down);
    }

    g.setFont(textFont);
    g.setColour(textColour);
    // A long or translated text is narrowed a little rather than cut at the frame.
    g.drawFittedText(getButtonText(), textInset, -textLift(highlighted, down), getWidth() - 2 * textInset, getHeight(),
                     juce::Justification::centred, 1, 0.75f);
}
} // namespace ui
