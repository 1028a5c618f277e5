#include "platform/CZTRMessageLoop.h"

// The framework's window-system declarations: the loop looks into Xlib's
// event queue before it sleeps.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace juce
{
// One step of the framework's main loop (juce_linux_Messaging.cpp): waits
// until something can be dispatched and dispatches it. Not in its headers.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace CZTRMessageLoop
{
namespace
{
/** Hands window-system events that already wait in Xlib's own queue to the
    framework's handler, which otherwise runs only when the connection's socket
    has something to read. A round trip made outside that handler (the pointer
    asked for by a timer, a finished paint looked for) moves whatever arrived
    meanwhile from the socket into the queue: a click left there would wait
    for the next event from the display. True when there were any. */
bool dispatchQueuedWindowSystemEvents()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return false;
    auto& x11 = *juce::X11Symbols::getInstance();
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        if (x11.xEventsQueued(display, QueuedAlready) == 0)
            return false;
    }
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(x11.xConnectionNumber(display));
    return true;
}

/** Dispatches the application's messages and window-system events, sleeping
    whenever there is nothing to do, until FINISHED says so. */
template <typename Finished>
void dispatchUntil(Finished&& finished)
{
    while (! finished())
    {
        if (juce::dispatchNextMessageOnSystemQueue(true) || dispatchQueuedWindowSystemEvents())
            continue;
        // Nothing to do: sleep until a descriptor has something to read.
        juce::dispatchNextMessageOnSystemQueue(false);
    }
}
} // namespace

void runApplicationLoop()
{
    auto& messages = *juce::MessageManager::getInstance();
    dispatchUntil([&] { return messages.hasStopMessageBeenSent(); });
    // The framework's loop ends with its quit message, after the messages
    // posted before it; nothing can be posted after it. So what is pending
    // now still runs, without sleeping for more.
    while (juce::dispatchNextMessageOnSystemQueue(true))
    {
    }
}

int runModalLoop(juce::Component& component)
{
    if (! component.isCurrentlyModal(false))
        component.enterModalState(true);

    // Shared with the callback, which may run after this loop has been left
    // (when the application quits while the dialog shows).
    struct Outcome
    {
        bool ended = false;
        int result = 0;
    };
    auto outcome = std::make_shared<Outcome>();
    juce::ModalComponentManager::getInstance()->attachCallback(&component, juce::ModalCallbackFunction::create(
                                                                               [outcome](int result)
                                                                               {
                                                                                   outcome->result = result;
                                                                                   outcome->ended = true;
                                                                               }));

    // As the framework's loop does, the keyboard focus goes back where it was.
    juce::Component::SafePointer<juce::Component> lastFocus(juce::Component::getCurrentlyFocusedComponent());
    auto& messages = *juce::MessageManager::getInstance();
    dispatchUntil([&] { return outcome->ended || messages.hasStopMessageBeenSent(); });
    if (lastFocus != nullptr && lastFocus->isShowing() && ! lastFocus->isCurrentlyBlockedByAnotherModalComponent())
        lastFocus->grabKeyboardFocus();
    return outcome->result;
}
} // namespace CZTRMessageLoop
