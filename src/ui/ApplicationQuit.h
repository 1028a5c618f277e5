#pragma once

namespace ui
{
/** Ends the application's message loop, so that the application shuts down.

    A dialog run inside a posted message (a command chosen from a menu)
    leaves the quit message to that same message, and the framework's loop
    on Linux then sleeps until the next window-system event: the window
    stayed until the mouse moved. The loop is therefore woken once more
    (ui::wakeMessageLoop). */
void quitApplication();
} // namespace ui
