// The Windows clipboard service against the system's clipboard (Wine's here):
// formats, whole replacement, other windows reading and writing, the size
// limit, the system's text and a clipboard another window holds open.
#include "platform/windows/CZTRWindowsClipboardService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <future>
#include <thread>
#include <windows.h>

namespace
{
constexpr const char* programFormat = "x30417_ProgramData";
constexpr const char* libraryFormat = "x30417_LibraryData";
constexpr size_t maxDataSize = CZTRClipboardService::maxDataSize;

/** Bytes like a program container's: zeros among them and at the end. */
juce::MemoryBlock someBytes(size_t size, unsigned int seed = 1)
{
    juce::MemoryBlock bytes(size);
    auto* data = static_cast<std::uint8_t*>(bytes.getData());
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(i % 5 == 0 || i + 1 == size ? 0 : (i * 37 + seed) % 256);
    return bytes;
}

/** A message-only window of the test's own, as another program has. */
class MessageWindow
{
public:
    MessageWindow()
        : window(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
    }
    ~MessageWindow()
    {
        if (window != nullptr)
            ::DestroyWindow(window);
    }
    HWND get() const { return window; }

    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

private:
    HWND window;
};

/** Puts bytes on the clipboard the way any other program does. */
bool setFrom(HWND window, UINT format, const void* bytes, size_t size)
{
    if (! ::OpenClipboard(window))
        return false;
    bool set = false;
    if (::EmptyClipboard())
        if (const auto block = ::GlobalAlloc(GMEM_MOVEABLE, size))
        {
            if (auto* target = ::GlobalLock(block))
            {
                std::memcpy(target, bytes, size);
                ::GlobalUnlock(block);
                set = ::SetClipboardData(format, block) != nullptr;
            }
            if (! set)
                ::GlobalFree(block);
        }
    ::CloseClipboard();
    return set;
}

/** Another program holding the clipboard open, with a window on a thread of
    its own, until it lets go. */
class ClipboardHolder
{
public:
    ClipboardHolder()
    {
        auto opened = openedPromise.get_future();
        thread = std::thread(
            [this, letGoSignal = letGoPromise.get_future()]
            {
                MessageWindow window;
                const bool open = window.get() != nullptr && ::OpenClipboard(window.get()) != 0;
                openedPromise.set_value(open);
                letGoSignal.wait();
                if (open)
                    ::CloseClipboard();
            });
        holding = opened.get();
    }
    ~ClipboardHolder()
    {
        letGo();
        thread.join();
    }

    bool isHolding() const { return holding; }
    /** Tells the holder to close the clipboard, without waiting for it. */
    void letGo()
    {
        if (! letGone)
            letGoPromise.set_value();
        letGone = true;
    }

    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

private:
    std::promise<bool> openedPromise;
    std::promise<void> letGoPromise;
    std::thread thread;
    bool holding = false;
    bool letGone = false;
};

/** ctest runs each test in a process of its own, several at a time, and the
    clipboard is one for all of them: the clipboard tests take turns. */
class Turn
{
public:
    Turn() : mutex(::CreateMutexW(nullptr, FALSE, L"Local\\PellixClipboardTests"))
    {
        if (mutex == nullptr)
            return;
        const auto waited = ::WaitForSingleObject(mutex, 60 * 1000);
        // An abandoned turn is ours too: the test before it crashed.
        taken = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~Turn()
    {
        if (taken)
            ::ReleaseMutex(mutex);
        if (mutex != nullptr)
            ::CloseHandle(mutex);
    }
    bool isTaken() const { return taken; }

    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    HANDLE mutex;
    bool taken = false;
};

class WindowsClipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(turn.isTaken()) << "another clipboard test did not end";
        ASSERT_NE(format, 0u);
    }

    Turn turn;
    CZTRWindowsClipboardService clipboard;
    unsigned int format = clipboard.registerFormat(programFormat);
};
} // namespace

TEST_F(WindowsClipboard, RegisteredFormatsCarryTheBytesExactlyAndOneNameIsOneFormat)
{
    CZTRWindowsClipboardService another;
    EXPECT_EQ(another.registerFormat(programFormat), format);
    const auto library = clipboard.registerFormat(libraryFormat);
    EXPECT_NE(library, 0u);
    EXPECT_NE(library, format);

    for (const size_t size : {size_t{1}, size_t{300}, maxDataSize})
    {
        const auto bytes = someBytes(size);
        ASSERT_TRUE(clipboard.setData(format, bytes)) << size;
        EXPECT_TRUE(clipboard.isFormatAvailable(format)) << size;
        juce::MemoryBlock read;
        ASSERT_TRUE(clipboard.getData(format, read)) << size;
        EXPECT_EQ(read, bytes) << size;
    }
}

TEST_F(WindowsClipboard, SettingReplacesTheWholeClipboard)
{
    const auto library = clipboard.registerFormat(libraryFormat);
    ASSERT_TRUE(clipboard.setData(library, someBytes(40)));
    ASSERT_TRUE(clipboard.setData(format, someBytes(20)));
    EXPECT_FALSE(clipboard.isFormatAvailable(library));
    juce::MemoryBlock read;
    EXPECT_FALSE(clipboard.getData(library, read));
    EXPECT_TRUE(clipboard.isFormatAvailable(format));
}

TEST_F(WindowsClipboard, AnotherWindowReadsWhatOneSetEvenAfterItHasGone)
{
    const auto bytes = someBytes(500);
    {
        CZTRWindowsClipboardService copying;
        ASSERT_TRUE(copying.setData(copying.registerFormat(programFormat), bytes));
        juce::MemoryBlock read;
        ASSERT_TRUE(clipboard.getData(format, read));
        EXPECT_EQ(read, bytes);
    }
    juce::MemoryBlock read;
    ASSERT_TRUE(clipboard.getData(format, read)) << "the data outlives the window that set it";
    EXPECT_EQ(read, bytes);
}

TEST_F(WindowsClipboard, RefusedDataLeavesTheClipboardAsItWas)
{
    EXPECT_EQ(clipboard.registerFormat(""), 0u);
    struct Refused
    {
        const char* what;
        unsigned int format;
        juce::MemoryBlock data;
    };
    const Refused cases[] = {
        {"more than the largest size", format, someBytes(maxDataSize + 1)},
        {"no bytes", format, {}},
        {"no format", 0, someBytes(8)},
    };
    const auto kept = someBytes(64, 7);
    for (const auto& refused : cases)
    {
        ASSERT_TRUE(clipboard.setData(format, kept));
        EXPECT_FALSE(clipboard.setData(refused.format, refused.data)) << refused.what;
        juce::MemoryBlock read;
        EXPECT_TRUE(clipboard.getData(format, read)) << refused.what;
        EXPECT_EQ(read, kept) << refused.what;
    }
}

TEST_F(WindowsClipboard, AFailedReadLeavesTheBlockAsItWas)
{
    // Another program may put more than we ever read.
    MessageWindow otherProgram;
    const auto large = someBytes(maxDataSize + 1);
    ASSERT_TRUE(setFrom(otherProgram.get(), format, large.getData(), large.getSize()));
    EXPECT_TRUE(clipboard.isFormatAvailable(format));

    const auto untouched = someBytes(7, 9);
    for (const auto asked : {clipboard.registerFormat(libraryFormat), format, 0u})
    {
        auto read = untouched;
        EXPECT_FALSE(clipboard.getData(asked, read)) << asked;
        EXPECT_EQ(read, untouched) << asked;
    }
}

TEST_F(WindowsClipboard, TextIsTheSystemsUnicodeText)
{
    const auto text = clipboard.registerFormat("TEXT");
    EXPECT_EQ(text, static_cast<unsigned int>(CF_UNICODETEXT));

    MessageWindow otherProgram;
    const wchar_t hello[] = L"hello";
    ASSERT_TRUE(setFrom(otherProgram.get(), CF_UNICODETEXT, hello, sizeof(hello)));
    EXPECT_TRUE(clipboard.isFormatAvailable(text));
    EXPECT_FALSE(clipboard.isFormatAvailable(format));
    juce::MemoryBlock read;
    ASSERT_TRUE(clipboard.getData(text, read));
    EXPECT_EQ(juce::String(static_cast<const wchar_t*>(read.getData()), read.getSize() / sizeof(wchar_t)), "hello");

    // A copied program replaces another program's text.
    ASSERT_TRUE(clipboard.setData(format, someBytes(10)));
    EXPECT_FALSE(clipboard.isFormatAvailable(text));
}

TEST_F(WindowsClipboard, AClipboardHeldOpenElsewhereFailsBrieflyAndWorksOnceLetGo)
{
    const auto kept = someBytes(30);
    ASSERT_TRUE(clipboard.setData(format, kept));
    {
        ClipboardHolder holder;
        ASSERT_TRUE(holder.isHolding());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(clipboard.setData(format, someBytes(40)));
        const auto untouched = someBytes(5, 3);
        auto read = untouched;
        EXPECT_FALSE(clipboard.getData(format, read));
        EXPECT_EQ(read, untouched);
        // Two calls of a few short tries each, with room for a busy machine.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        EXPECT_TRUE(clipboard.isFormatAvailable(format)) << "asking needs no open clipboard";
    }
    juce::MemoryBlock read;
    ASSERT_TRUE(clipboard.getData(format, read));
    EXPECT_EQ(read, kept) << "the refused copy changed nothing";
    EXPECT_TRUE(clipboard.setData(format, someBytes(40)));

    // Let go while the service may be trying: it tries again for a moment.
    ClipboardHolder holder;
    ASSERT_TRUE(holder.isHolding());
    holder.letGo();
    const auto bytes = someBytes(50);
    ASSERT_TRUE(clipboard.setData(format, bytes));
    ASSERT_TRUE(clipboard.getData(format, read));
    EXPECT_EQ(read, bytes);
}
