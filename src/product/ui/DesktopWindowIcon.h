#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x30417_ui
{
/** The icon our windows give the desktop for its title and task bars: the
    application's icon at 128 pixels (the desktop receives the pixels as a
    window property, so it is kept small), decoded once for the run. */
juce::Image getDesktopWindowIcon();

/** Gives a window that is on the desktop the icon, in its own title bar and
    in the desktop's: the document window's icon shows only in its own title
    bar, the desktop's title and task bars take the peer's. */
void showDesktopWindowIcon(juce::DocumentWindow& window);
} // namespace x30417_ui
