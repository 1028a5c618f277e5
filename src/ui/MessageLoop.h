#pragma once

namespace ui
{
/** Wakes the message loop from its wait for events, so that it looks again at
    what has ended meanwhile (the application). Message thread only.

    The framework's loop on Linux (JUCE 7.0.5) looks at such endings only
    after it has dispatched something, and an ending reached inside a nested
    loop can leave it with nothing to dispatch: it then waits until the next
    window-system event, a mouse move say. */
void wakeMessageLoop();
} // namespace ui
