#pragma once

namespace juce
{
class Component;
}

/** The application's message loops, one implementation per desktop system. */
namespace CZTRMessageLoop
{
/** Runs the application's message loop until the application quits, in place
    of the framework's (juce::MessageManager::runDispatchLoop). Message thread
    only.

    Both this loop and the modal one below sleep until the next window-system
    event, posted message or due timer, and before sleeping they hand on the
    window-system events that already wait in Xlib's queue. The framework's
    loops on Linux (JUCE 7.0.5) look only at the connection's socket: an event
    read from it by a round trip made elsewhere (a popup menu asks for the
    pointer's state on a timer) waited there until the next event came, so a
    click on a menu item or a key could seem lost while the mouse stood still.
    On Windows the framework's loop is used as it is. */
void runApplicationLoop();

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
} // namespace CZTRMessageLoop
