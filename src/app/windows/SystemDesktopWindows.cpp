#include "app/SystemDesktop.h"

#include "platform/windows/CZTRWindowsClipboardService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <dxgi.h>
#include <utility>

namespace system_desktop
{
namespace
{
/** Whether the display can tell us its vertical blank. The framework paints
    what was asked for from a thread that waits for it; where the wait fails
    (Wine 8 does not implement it) nothing changes on screen after the first
    paint. */
bool verticalBlankWaitWorks()
{
    IDXGIFactory* factory = nullptr;
    if (FAILED(::CreateDXGIFactory(__uuidof(IDXGIFactory), reinterpret_cast<void**>(&factory))))
        return false;
    IDXGIAdapter* adapter = nullptr;
    IDXGIOutput* output = nullptr;
    bool works = false;
    if (SUCCEEDED(factory->EnumAdapters(0, &adapter)))
    {
        if (SUCCEEDED(adapter->EnumOutputs(0, &output)))
        {
            works = SUCCEEDED(output->WaitForVBlank());
            output->Release();
        }
        adapter->Release();
    }
    factory->Release();
    return works;
}

/** Paints what every window asked for, sixty times a second, in place of the
    framework's vertical-blank thread. Deleted with the framework. */
class PendingRepaintFlusher final : private juce::Timer, public juce::DeletedAtShutdown
{
public:
    PendingRepaintFlusher() { startTimerHz(60); }
    ~PendingRepaintFlusher() override { stopTimer(); }

private:
    void timerCallback() override
    {
        for (int index = juce::ComponentPeer::getNumPeers(); --index >= 0;)
            if (auto* peer = juce::ComponentPeer::getPeer(index))
                peer->performAnyPendingRepaintsNow();
    }
};
} // namespace

void prepare()
{
    static bool prepared = false;
    if (! std::exchange(prepared, true) && ! verticalBlankWaitWorks())
        new PendingRepaintFlusher(); // owned by the framework's shut-down
}

std::unique_ptr<CZTRClipboardService> connectClipboard() { return std::make_unique<CZTRWindowsClipboardService>(); }
} // namespace system_desktop
