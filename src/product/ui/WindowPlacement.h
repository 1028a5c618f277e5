#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x30417_ui
{
/** The usable areas of the connected displays. */
juce::Array<juce::Rectangle<int>> getDisplayAreas();

/** True when the top edge of the bounds (where the title bar is grabbed) lies
    on one of the displays far enough to be reached with the mouse. A position
    stored while another monitor was attached may not be. */
bool isTitleBarReachable(juce::Rectangle<int> bounds, const juce::Array<juce::Rectangle<int>>& displays);

/** The main window moved so that it and a second window of the given width
    side by side are centred on its display, when the display has no room for
    the second one beside it where it is; unchanged otherwise. */
juce::Rectangle<int> makeRoomBeside(juce::Rectangle<int> mainWindow, int width,
                                    const juce::Array<juce::Rectangle<int>>& displays);

/** Where a second window of the given size goes beside the main window: to its
    right where the display allows, else to its left, narrowed to the wider side
    when neither has room for the whole width, and over it only when even the
    narrowest window has no room on either side. The display is the one the main
    window stands on; the window keeps within its height. */
juce::Rectangle<int> placeBesideMainWindow(juce::Rectangle<int> mainWindow, int width, int height, int minimumWidth,
                                           const juce::Array<juce::Rectangle<int>>& displays);
/** The place and size a window stored under its preference keys (KEY
    "PositionX", "PositionY", "Width", "Height"): each side at least
    `minimumSide`, a missing size the one of `current`, a missing position -1. */
juce::Rectangle<int> readStoredWindowBounds(const juce::String& key, juce::Rectangle<int> current, int minimumSide);
/** Whether stored bounds give a place to open at: a position is stored and its
    title bar can be reached on the displays connected now. */
bool isStoredPlaceUsable(juce::Rectangle<int> stored);
/** Stores a window's place and size under its preference keys. */
void storeWindowBounds(const juce::String& key, juce::Rectangle<int> bounds);
} // namespace x30417_ui
