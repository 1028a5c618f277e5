/*
 * Draws the program list's scroll bar and table header with fixed dark colours. drawScrollbar
 * paints from back to front: the background, the track, then the thumb, and both rounded shapes
 * get a gradient from shadeFarEdge laid over them. No state is kept between calls, and the
 * mouse-over and mouse-down flags are ignored, so the thumb looks the same while it is dragged.
 */
#include "product/ui/ProgramListLookAndFeel.h"

namespace x30417_ui
{
namespace
{
// A shade from the far edge of the area across the given share of its
// thickness, from the colour to transparent.
void shadeFarEdge(juce::Graphics& g, juce::Rectangle<float> area, bool vertical, float share, juce::Colour colour)
{
    // Thickness is measured across the bar. For a vertical area from x 1 to 15 and a share of 0.4,
    // the shade starts at 15 - 14 * 0.4 = 9.4 and is strongest at 15.
    const auto thickness = vertical ? area.getWidth() : area.getHeight();
    const auto farEdge = vertical ? area.getRight() : area.getBottom();
    const auto start = farEdge - thickness * share;
    juce::ColourGradient gradient =
        vertical ? juce::ColourGradient(juce::Colours::transparentBlack, start, 0.0f, colour, farEdge, 0.0f, false)
                 : juce::ColourGradient(juce::Colours::transparentBlack, 0.0f, start, colour, 0.0f, farEdge, false);
    g.setGradientFill(gradient);
    // The corner radius has to match the one the callers use for the shape underneath, or the
    // shade would show outside its rounded ends.
    g.fillRoundedRectangle(area, thickness * 0.5f);
}
} // namespace

void ProgramListLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                           bool vertical, int thumbStart, int thumbSize, bool, bool)
{
    // The rounded track leaves the corners of the bar uncovered, so the whole bar is filled first.
    g.fillAll(juce::Colour(0xff111111));

    // Bars under 16 pixels in either direction give up the margin to keep their thickness.
    const auto inset = width >= 16 && height >= 16 ? 1.0f : 0.0f;
    const auto track = juce::Rectangle<int>(x, y, width, height).toFloat().reduced(inset);
    const auto trackThickness = vertical ? track.getWidth() : track.getHeight();
    // Only a colour set on this very bar replaces the default track colour.
    g.setColour(bar.isColourSpecified(juce::ScrollBar::trackColourId) ? bar.findColour(juce::ScrollBar::trackColourId)
                                                                      : juce::Colour(0xff313131));
    g.fillRoundedRectangle(track, trackThickness * 0.5f);
    shadeFarEdge(g, track, vertical, 0.4f, juce::Colour(0x19000000));

    if (thumbSize <= 0)
        return;
    const auto thumbArea = vertical ? juce::Rectangle<int>(x, thumbStart, width, thumbSize)
                                    : juce::Rectangle<int>(thumbStart, y, thumbSize, height);
    // One pixel further in than the track on every side: a bar 16 wide gets a track of 14 and a
    // thumb of 12. The length shrinks too, so there a thumbSize of 4 leaves nothing to draw.
    const auto thumb = thumbArea.toFloat().reduced(inset + 1.0f);
    if (thumb.isEmpty())
        return;
    const auto thumbThickness = vertical ? thumb.getWidth() : thumb.getHeight();
    g.setColour(juce::Colour(0xff111111));
    g.fillRoundedRectangle(thumb, thumbThickness * 0.5f);
    shadeFarEdge(g, thumb, vertical, 0.5f, juce::Colour(0x10000000));
    g.setColour(juce::Colour(0x4c000000));
    g.drawRoundedRectangle(thumb, thumbThickness * 0.5f, 0.4f);
}

void ProgramListLookAndFeel::drawTableHeaderBackground(juce::Graphics& g, juce::TableHeaderComponent&)
{
    g.fillAll(juce::Colour(0xff111111));
}
} // namespace x30417_ui
