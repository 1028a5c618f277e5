#include "app/SystemDesktop.h"

#include "platform/x11/CZTRX11ClipboardService.h"

namespace juce
{
/** The framework's hidden window on X11, which owns the selections it sets. */
extern unsigned long juce_messageWindowHandle;
} // namespace juce

namespace system_desktop
{
void prepare() {}

std::unique_ptr<CZTRClipboardService> connectClipboard()
{
    auto service = std::make_unique<CZTRX11ClipboardService>();
    // The framework's own window holds the clipboard after a text copy in one
    // of our text editors; it cannot answer while we wait for it.
    service->setOwnWindowTest([](unsigned long window) { return window == juce::juce_messageWindowHandle; });
    return service;
}
} // namespace system_desktop
