#pragma once

namespace ui
{
/** Ends the application's message loop, so that the application shuts down.

    The framework's loop on Linux (JUCE 7.0.5) looks at the quit only after
    it has dispatched something. A dialog run inside a posted message (a
    command chosen from a menu) leaves the quit message to that same message,
    and the loop then sleeps until the next window-system event: the window
    stayed until the mouse moved. The loop is therefore woken once more. */
void quitApplication();
} // namespace ui
