#include "ui/MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#if JUCE_LINUX
#include <sys/eventfd.h>

namespace juce
{
// One step of the framework's main loop (juce_linux_Messaging.cpp): waits
// until something can be dispatched and dispatches it. Not in its headers.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce
#endif

namespace ui
{
namespace
{
#if JUCE_LINUX
/** A descriptor the loop watches for the run: writing to it ends the loop's
    wait, and its callback only empties it again. */
int wakeUpDescriptor()
{
    static const int descriptor = []
    {
        const auto fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (fd >= 0)
            juce::LinuxEventLoop::registerFdCallback(fd,
                                                     [](int readable)
                                                     {
                                                         eventfd_t count = 0;
                                                         ::eventfd_read(readable, &count);
                                                     });
        return fd;
    }();
    return descriptor;
}
#endif
} // namespace

void wakeMessageLoop()
{
#if JUCE_LINUX
    if (const auto descriptor = wakeUpDescriptor(); descriptor >= 0)
        ::eventfd_write(descriptor, 1);
#endif
}

int runModalLoop(juce::Component& component)
{
#if JUCE_LINUX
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
                                                                                   wakeMessageLoop();
                                                                               }));

    // As the framework's loop does, the keyboard focus goes back where it was.
    juce::Component::SafePointer<juce::Component> lastFocus(juce::Component::getCurrentlyFocusedComponent());
    auto& messages = *juce::MessageManager::getInstance();
    while (! outcome->ended && ! messages.hasStopMessageBeenSent())
        juce::dispatchNextMessageOnSystemQueue(false);
    if (lastFocus != nullptr && lastFocus->isShowing() && ! lastFocus->isCurrentlyBlockedByAnotherModalComponent())
        lastFocus->grabKeyboardFocus();
    return outcome->result;
#else
    return component.runModalLoop();
#endif
}
} // namespace ui
