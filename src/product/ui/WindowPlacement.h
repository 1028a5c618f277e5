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
} // namespace x30417_ui
