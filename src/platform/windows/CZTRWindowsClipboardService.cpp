#include "platform/windows/CZTRWindowsClipboardService.h"

#include <cstring>
#include <utility>
#include <windows.h>

namespace
{
const wchar_t* const windowClassName = L"PellixClipboardWindow";

/** The class of the service's windows, registered once per process. */
bool registerWindowClass()
{
    static const bool registered = []
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        // Only the clipboard's own messages come; the system's handling is enough.
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = windowClassName;
        return ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

/** The clipboard opened for one call, closed when it goes. */
class ScopedOpenClipboard
{
public:
    explicit ScopedOpenClipboard(HWND window)
    {
        // Other programs hold it open only for a moment: try again briefly,
        // never long, since the caller is the message thread.
        for (int attempt = 0; attempt < CZTRWindowsClipboardService::openAttempts && ! open; ++attempt)
        {
            if (attempt > 0)
                ::Sleep(static_cast<DWORD>(CZTRWindowsClipboardService::openRetryDelayMs));
            open = ::OpenClipboard(window) != 0;
        }
    }

    ~ScopedOpenClipboard()
    {
        if (open)
            ::CloseClipboard();
    }

    bool isOpen() const noexcept { return open; }

    ScopedOpenClipboard(const ScopedOpenClipboard&) = delete;
    ScopedOpenClipboard& operator=(const ScopedOpenClipboard&) = delete;

private:
    bool open = false;
};
} // namespace

CZTRWindowsClipboardService::CZTRWindowsClipboardService()
{
    if (registerWindowClass())
        window = ::CreateWindowExW(0, windowClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr);
}

// What we set stays on the clipboard: the system keeps data that is not
// rendered on request when its owner's window goes.
CZTRWindowsClipboardService::~CZTRWindowsClipboardService()
{
    if (window != nullptr)
        ::DestroyWindow(window);
}

unsigned int CZTRWindowsClipboardService::registerFormat(const juce::String& name)
{
    if (name == "TEXT")
        return CF_UNICODETEXT;
    if (name.isEmpty())
        return 0;
    return ::RegisterClipboardFormatW(name.toWideCharPointer());
}

bool CZTRWindowsClipboardService::setData(unsigned int format, const juce::MemoryBlock& data)
{
    // Without a window of ours the clipboard would be emptied and nothing set.
    if (window == nullptr || format == 0 || data.isEmpty() || data.getSize() > maxDataSize)
        return false;

    // The block is filled before the clipboard opens: a failure here leaves
    // the clipboard as it was, and the clipboard is held for less time.
    const auto block = ::GlobalAlloc(GMEM_MOVEABLE, data.getSize());
    if (block == nullptr)
        return false;
    auto* target = ::GlobalLock(block);
    if (target == nullptr)
    {
        ::GlobalFree(block);
        return false;
    }
    std::memcpy(target, data.getData(), data.getSize());
    ::GlobalUnlock(block);

    const ScopedOpenClipboard clipboard(window);
    // Once the clipboard has taken the block it is the system's to free.
    if (clipboard.isOpen() && ::EmptyClipboard() != 0 && ::SetClipboardData(format, block) != nullptr)
        return true;
    ::GlobalFree(block);
    return false;
}

bool CZTRWindowsClipboardService::getData(unsigned int format, juce::MemoryBlock& data)
{
    if (format == 0)
        return false;
    const ScopedOpenClipboard clipboard(window);
    if (! clipboard.isOpen())
        return false;
    // The clipboard's own block: read, never freed.
    const auto block = ::GetClipboardData(format);
    if (block == nullptr)
        return false;
    // The block's size as the system keeps it, which may exceed what its
    // writer asked for; our own containers say their length themselves.
    const auto size = ::GlobalSize(block);
    if (size == 0 || size > maxDataSize)
        return false;
    const auto* source = ::GlobalLock(block);
    if (source == nullptr)
        return false;
    juce::MemoryBlock copy(source, size);
    ::GlobalUnlock(block);
    data = std::move(copy);
    return true;
}

bool CZTRWindowsClipboardService::isFormatAvailable(unsigned int format)
{
    return format != 0 && ::IsClipboardFormatAvailable(format) != 0;
}
