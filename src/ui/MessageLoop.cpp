#include "ui/MessageLoop.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX
#include <sys/eventfd.h>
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
} // namespace ui
