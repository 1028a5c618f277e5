#include "product/ui/WindowPlacement.h"

#include "resources/Pictures.h"

namespace x30417_ui
{
namespace
{
// How much of the top edge must be on a display.
constexpr int reachableWidth = 50;
constexpr int reachableHeight = 10;
} // namespace

juce::Array<juce::Rectangle<int>> getDisplayAreas()
{
    juce::Array<juce::Rectangle<int>> areas;
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        areas.add(display.userArea);
    return areas;
}

bool isTitleBarReachable(juce::Rectangle<int> bounds, const juce::Array<juce::Rectangle<int>>& displays)
{
    const auto topEdge = bounds.withHeight(reachableHeight);
    for (const auto& area : displays)
    {
        const auto visible = area.getIntersection(topEdge);
        if (visible.getWidth() >= reachableWidth && visible.getHeight() >= reachableHeight)
            return true;
    }
    return false;
}

juce::Image getDesktopWindowIcon()
{
    // The 128-pixel picture of the icon theme's set: the desktop gets the
    // pixels as a property, and a larger one would cost time to decode and a
    // megabyte to keep.
    static const juce::Image icon = juce::ImageFileFormat::loadFrom(resources::windowIcon, resources::windowIconSize);
    return icon;
}
} // namespace x30417_ui
