/*
 * Finds the usable display areas and tests whether enough of a window's top edge lies on one of
 * them.
 */
#include "product/ui/WindowPlacement.h"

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
        // Both limits must hold on a single display: with a right edge at 1920, a wide window at x
        // 1870 shows 50 pixels and passes, at 1871 it fails.
        const auto visible = area.getIntersection(topEdge);
        if (visible.getWidth() >= reachableWidth && visible.getHeight() >= reachableHeight)
            return true;
    }
    return false;
}
} // namespace x30417_ui
