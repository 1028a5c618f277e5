/*
 * Works out where windows go on the displays, and keeps their bounds in the preferences. The two
 * functions that set a second window beside the main one are plain sums over the display list
 * passed in, and they must measure the room on either side alike. Bounds read back from the
 * preferences may carry no position, so they need the check against the displays of the moment
 * before their place is used.
 */
#include "product/ui/WindowPlacement.h"

#include "product/preferences/PreferencesData.h"

namespace x30417_ui
{
namespace
{
// How much of the top edge must be on a display.
constexpr int reachableWidth = 50;
constexpr int reachableHeight = 10;
// Room left between two windows side by side, so that a frame the window
// manager draws around one does not cover the other.
constexpr int besideGap = 8;

/** The display the window stands on: the one holding its centre, else the one
    it overlaps most, else the first. */
juce::Rectangle<int> displayOf(juce::Rectangle<int> window, const juce::Array<juce::Rectangle<int>>& displays)
{
    // Starting at -1 lets even a display without overlap count, and the strict comparison below
    // keeps the earliest on a tie. The callers handle an empty list themselves, since this would
    // return an empty rectangle for it.
    auto best = displays.getFirst();
    auto bestOverlap = -1;
    for (const auto& area : displays)
    {
        if (area.contains(window.getCentre()))
            return area;
        const auto overlap = area.getIntersection(window);
        if (overlap.getWidth() * overlap.getHeight() > bestOverlap)
        {
            best = area;
            bestOverlap = overlap.getWidth() * overlap.getHeight();
        }
    }
    return best;
}
} // namespace

juce::Array<juce::Rectangle<int>> getDisplayAreas()
{
    juce::Array<juce::Rectangle<int>> areas;
    // The user area leaves out taskbars and docks, so windows placed within it do not end up under
    // them.
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        areas.add(display.userArea);
    return areas;
}

bool isTitleBarReachable(juce::Rectangle<int> bounds, const juce::Array<juce::Rectangle<int>>& displays)
{
    // The whole 10-pixel strip must lie on a single display; parts on two displays are not added
    // up. On a 1920 wide display, a window at x 1890 shows only 30 pixels of its edge and fails,
    // as does one at y -5.
    const auto topEdge = bounds.withHeight(reachableHeight);
    for (const auto& area : displays)
    {
        const auto visible = area.getIntersection(topEdge);
        if (visible.getWidth() >= reachableWidth && visible.getHeight() >= reachableHeight)
            return true;
    }
    return false;
}

juce::Rectangle<int> makeRoomBeside(juce::Rectangle<int> mainWindow, int width,
                                    const juce::Array<juce::Rectangle<int>>& displays)
{
    if (displays.isEmpty())
        return mainWindow;
    const auto display = displayOf(mainWindow, displays);
    const auto roomRight = display.getRight() - (mainWindow.getRight() + besideGap);
    const auto roomLeft = mainWindow.getX() - besideGap - display.getX();
    if (roomRight >= width || roomLeft >= width)
        return mainWindow;
    const auto pairWidth = mainWindow.getWidth() + besideGap + width;
    // With a display from 0 to 1920, a main window at 600, 800 wide, has 512 free on its right and
    // 592 on its left. A second window of 600 fits neither, so the pair of 1408 starts at 960 -
    // 704 = 256. The maximum keeps the left edge on the display when the pair is wider than it.
    return mainWindow.withX(std::max(display.getX(), display.getCentreX() - pairWidth / 2));
}

juce::Rectangle<int> placeBesideMainWindow(juce::Rectangle<int> mainWindow, int width, int height, int minimumWidth,
                                           const juce::Array<juce::Rectangle<int>>& displays)
{
    if (displays.isEmpty())
        return {mainWindow.getRight() + besideGap, mainWindow.getY(), width, height};

    const auto display = displayOf(mainWindow, displays);
    // The height is cut first, because jlimit needs its lower limit to be no greater than its
    // upper one.
    height = std::min(height, display.getHeight());
    const auto y = juce::jlimit(display.getY(), display.getBottom() - height, mainWindow.getY());
    const auto roomRight = display.getRight() - (mainWindow.getRight() + besideGap);
    const auto roomLeft = mainWindow.getX() - besideGap - display.getX();

    if (roomRight >= width)
        return {mainWindow.getRight() + besideGap, y, width, height};
    if (roomLeft >= width)
        return {mainWindow.getX() - besideGap - width, y, width, height};
    if (std::max(roomRight, roomLeft) >= minimumWidth)
    {
        // Equal room goes to the right. The window takes all the room of its side, so it ends at
        // the display's edge and still keeps the gap to the main window.
        if (roomRight >= roomLeft)
            return {mainWindow.getRight() + besideGap, y, roomRight, height};
        return {display.getX(), y, roomLeft, height};
    }
    // No room beside it: against the display's right edge, over the main window.
    width = std::min(width, display.getWidth());
    return {display.getRight() - width, y, width, height};
}
juce::Rectangle<int> readStoredWindowBounds(const juce::String& key, juce::Rectangle<int> current, int minimumSide)
{
    auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    // The minimum is applied after the fallback, so it also raises a current size that is too
    // small.
    return {preferences.getInt(key + "PositionX", -1), preferences.getInt(key + "PositionY", -1),
            std::max(minimumSide, preferences.getInt(key + "Width", current.getWidth())),
            std::max(minimumSide, preferences.getInt(key + "Height", current.getHeight()))};
}

bool isStoredPlaceUsable(juce::Rectangle<int> stored)
{
    // The -1 of a missing position fails here before the displays are asked.
    return stored.getX() >= 0 && stored.getY() >= 0 && isTitleBarReachable(stored, getDisplayAreas());
}

void storeWindowBounds(const juce::String& key, juce::Rectangle<int> bounds)
{
    // Without an existing preferences object the bounds are dropped.
    if (auto* preferences = x30417_preferences::PreferencesData::getInstanceWithoutCreating())
    {
        preferences->setInt(key + "PositionX", bounds.getX());
        preferences->setInt(key + "PositionY", bounds.getY());
        preferences->setInt(key + "Width", bounds.getWidth());
        preferences->setInt(key + "Height", bounds.getHeight());
    }
}
} // namespace x30417_ui
