#pragma once

namespace ui
{
/** Ends the application's message loop, so that the application shuts down.

    The framework's loop on Linux (JUCE 7.0.5) checks for the end only after
    it has dispatched something, and a dialog run inside a posted message (a
    command chosen from a menu) leaves the quit message to that same message:
    the loop then sleeps until the next window-system event, so the window
    stayed until the mouse moved. The loop is therefore woken once more. */
void quitApplication();
} // namespace ui
