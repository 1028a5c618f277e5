/*
 * Puts a clipboard that connects late and closes for good behind the service interface. Each
 * service call first asks connected() for the real service and, when there is none, answers 0 for
 * a format or false. One static object stands behind both free functions, so closing it also cuts
 * off callers that kept the reference.
 */
#include "app/DesktopClipboard.h"

#include "app/SystemDesktop.h"

namespace
{
class DesktopClipboard final : public CZTRClipboardService
{
public:
    unsigned int registerFormat(const juce::String& name) override
    {
        auto* clipboard = connected();
        return clipboard != nullptr ? clipboard->registerFormat(name) : 0;
    }
    bool setData(unsigned int format, const juce::MemoryBlock& data) override
    {
        auto* clipboard = connected();
        return clipboard != nullptr && clipboard->setData(format, data);
    }
    bool getData(unsigned int format, juce::MemoryBlock& data) override
    {
        auto* clipboard = connected();
        return clipboard != nullptr && clipboard->getData(format, data);
    }
    bool isFormatAvailable(unsigned int format) override
    {
        auto* clipboard = connected();
        return clipboard != nullptr && clipboard->isFormatAvailable(format);
    }

    void close()
    {
        service.reset();
        // Set even when nothing was ever connected, so that a first use after this does not
        // connect either.
        closed = true;
    }

private:
    CZTRClipboardService* connected()
    {
        // A connection that came back null is tried again at the next call, until close().
        if (service == nullptr && ! closed)
            service = system_desktop::connectClipboard();
        return service.get();
    }

    std::unique_ptr<CZTRClipboardService> service;
    bool closed = false;
};

DesktopClipboard& theClipboard()
{
    static DesktopClipboard clipboard;
    return clipboard;
}
} // namespace

CZTRClipboardService& desktopClipboard() { return theClipboard(); }

void closeDesktopClipboard() { theClipboard().close(); }
