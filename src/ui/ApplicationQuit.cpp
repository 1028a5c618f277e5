#include "ui/ApplicationQuit.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX
#include <sys/eventfd.h>
#endif

namespace ui
{
namespace
{
/** Ends the message loop's wait once: through a descriptor the loop watches
    for the run, whose callback only empties it again. */
void wakeMessageLoop()
{
#if JUCE_LINUX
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
    if (descriptor >= 0)
        ::eventfd_write(descriptor, 1);
#endif
}
} // namespace

void quitApplication()
{
    if (juce::JUCEApplicationBase::getInstance() == nullptr)
        return;
    juce::JUCEApplicationBase::quit();
    wakeMessageLoop();
}
} // namespace ui
