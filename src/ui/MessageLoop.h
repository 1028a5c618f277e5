#pragma once

namespace juce
{
class Component;
}

namespace ui
{
/** Wakes the message loop from its wait for events, so that it looks again at
    what has ended meanwhile (the application, a dialog). Message thread only.

    The framework's loop on Linux (JUCE 7.0.5) looks at such endings only
    after it has dispatched something, and an ending reached inside a nested
    loop can leave it with nothing to dispatch: it then waits until the next
    window-system event, a mouse move say. */
void wakeMessageLoop();

/** Runs the modal state of a component on the desktop until it ends (the
    component entering it first when it is not modal yet) and returns its
    result, as juce::Component::runModalLoop does, also ending when the
    application quits. Message thread only.

    Why not the framework's own: on Linux its nested loop polls, sleeping a
    millisecond between looks, so that a dialog waiting for the user woke the
    message thread about 900 times a second. This one blocks until the next
    window-system event, posted message or due timer and dispatches exactly
    as the main loop does. On Windows the framework's loop already blocks in
    the system's message wait and is used as it is. */
int runModalLoop(juce::Component& component);
} // namespace ui
