#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** An image button that draws its own text over the image: 3 pixels above
    centre at rest, 2 when hovered, centred when pressed, so the text seems to
    sink into the face. */
class ImageTextButton : public juce::ImageButton
{
public:
    explicit ImageTextButton(const juce::String& buttonName);

    /** The same three pictures at twice the size, drawn instead of the
        framework's where the display is scaled above 100 %, with the overlays
        given to setImages() for hover and press. */
    void setImagesForScaledDisplays(const juce::Image& normal, const juce::Image& over, const juce::Image& down,
                                    juce::Colour hoverOverlay, juce::Colour pressOverlay);

    void setTextFont(const juce::Font& font) { textFont = font; }
    void setTextColour(juce::Colour colour) { textColour = colour; }

    /** How far above its centre the text sits in a state. */
    static int textLift(bool highlighted, bool down) noexcept;

protected:
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    juce::Image scaledNormal, scaledOver, scaledDown;
    juce::Colour scaledOverOverlay, scaledDownOverlay;
    juce::Font textFont;
    juce::Colour textColour{0xffffffff};
};

} // namespace ui
