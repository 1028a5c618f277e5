#pragma once

#include "platform/CZTRClipboard.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

/** The desktop's clipboard on X11: the CLIPBOARD selection, with formats as
    atoms. The librarian owns the selection itself (the framework serves text
    only): an own display connection and a thread that answers TARGETS,
    TIMESTAMP and the held format, and gives the data up when another client
    takes the selection. Data is served and read only up to maxDataSize, never
    in increments.

    Reading waits for the owner at most readTimeout; data we own is answered
    from memory, and an owner that is a window of this very process (text
    copied in one of its text editors) is answered "no data" at once, since it
    could not answer while we wait. Without a display the clipboard is simply
    empty. Public functions: message thread. */
class CZTRX11ClipboardService final : public CZTRClipboardService
{
public:
    static constexpr int readTimeoutMs = 1000;
    static constexpr int handOverTimeoutMs = 2000;

    /** Connects to the display (nullptr: $DISPLAY). */
    explicit CZTRX11ClipboardService(const char* displayName = nullptr);
    /** Hands what we own to the desktop's clipboard manager, where one runs
        (the SAVE_TARGETS convention), so that a copied program outlives us;
        then stops serving and closes the connection. */
    ~CZTRX11ClipboardService() override;

    bool isConnected() const noexcept;

    /** Tells which windows belong to this process's own interface. */
    void setOwnWindowTest(std::function<bool(unsigned long window)> isOwnWindow);

    unsigned int registerFormat(const juce::String& name) override;
    bool setData(unsigned int format, const juce::MemoryBlock& data) override;
    bool getData(unsigned int format, juce::MemoryBlock& data) override;
    bool isFormatAvailable(unsigned int format) override;

private:
    struct Connection;

    enum class Owner
    {
        nobody, ///< no owner, or one that cannot answer now (our own interface)
        us,
        another
    };

    /** Lets the serving thread look at the connection again. */
    void wakeServer() const noexcept;
    /** Who owns CLIPBOARD now. Called with the lock held. */
    Owner findOwner() const;
    void serve();
    void handOverToClipboardManager();
    /** Asks the owner for a target and waits for the answer: the property's
        bytes, or nothing. Called with the lock held. */
    bool convert(std::unique_lock<std::mutex>& lock, unsigned long target, juce::MemoryBlock& bytes,
                 unsigned long& type);

    std::unique_ptr<Connection> connection;
    std::function<bool(unsigned long)> isOwnWindow;
    std::mutex lock;
    std::condition_variable changed;
    std::thread server;
};
