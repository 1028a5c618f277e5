#pragma once

#include "platform/CZTRClipboard.h"

// The window handle's own type, so that <windows.h> (and its min and max
// macros) stays out of the files that include this one.
struct HWND__;

/** The Windows clipboard. A registered format is the system's: one name gives
    the same identifier in every program, the name compared without regard to
    case. The name "TEXT" is CF_UNICODETEXT, whose bytes are UTF-16 text with
    its terminating zero. Data is copied into a block of shared memory the
    clipboard takes over, so it stays there after this service (and the
    librarian) has gone.

    The system lends the clipboard to one window at a time: the service opens
    it with a message-only window of its own, and when another program holds
    it, tries up to openAttempts times, openRetryDelayMs apart, before it
    gives up. Empty data cannot be set (the system has no empty shared block).
    Message thread only: the window belongs to the thread that made the
    service. */
class CZTRWindowsClipboardService final : public CZTRClipboardService
{
public:
    static constexpr int openAttempts = 10;
    static constexpr int openRetryDelayMs = 5;

    CZTRWindowsClipboardService();
    ~CZTRWindowsClipboardService() override;

    unsigned int registerFormat(const juce::String& name) override;
    bool setData(unsigned int format, const juce::MemoryBlock& data) override;
    bool getData(unsigned int format, juce::MemoryBlock& data) override;
    bool isFormatAvailable(unsigned int format) override;

    CZTRWindowsClipboardService(const CZTRWindowsClipboardService&) = delete;
    CZTRWindowsClipboardService& operator=(const CZTRWindowsClipboardService&) = delete;

private:
    HWND__* window = nullptr; // nullptr when it could not be made: nothing can be set
};
