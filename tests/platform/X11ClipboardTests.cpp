/*
 * Checks the X11 clipboard service against real other programs: xclip and the project's own
 * clipboard tool, each started as a child process. Commands that must finish go through the two
 * run helpers, while a helper that has to keep the selection lives in an object whose scope ends
 * its ownership. The fixture gives each test a connected service, a registered format and a
 * temporary folder. Data goes both ways, and the time limits, the size limit and the hand-over at
 * the end are measured from outside the service.
 */
#include "TestSupport.h"
#include "platform/x11/CZTRX11ClipboardService.h"

#include <memory>

namespace
{
constexpr const char* programFormat = "x30417_ProgramData";

/** Bytes like a program container's, zeros and high bytes included. */
juce::MemoryBlock someBytes(size_t size = 300)
{
    juce::MemoryBlock bytes(size);
    // 37 shares no factor with 256, so the first 256 bytes hold every value once. Index 7 gives
    // 259 % 256 = 3, and zeros stand at 0 and 256. The pattern depends on the index alone, so two
    // calls with one size give equal blocks.
    for (size_t i = 0; i < size; ++i)
        static_cast<std::uint8_t*>(bytes.getData())[i] = static_cast<std::uint8_t>((i * 37) % 256);
    return bytes;
}

/** Runs a command and collects its raw output; empty when it failed. */
juce::MemoryBlock outputOf(const juce::StringArray& command)
{
    juce::ChildProcess process;
    juce::MemoryBlock output;
    if (! process.start(command, juce::ChildProcess::wantStdOut))
        return output;
    char buffer[4096];
    for (;;)
    {
        // The output is read to its end before the exit is waited for, because a child blocked on
        // a full pipe would never exit.
        const auto read = process.readProcessOutput(buffer, sizeof(buffer));
        if (read <= 0)
            break;
        output.append(buffer, static_cast<size_t>(read));
    }
    process.waitForProcessToFinish(5000);
    // Output from a command that failed is dropped, so half an answer cannot pass for a whole one.
    return process.getExitCode() == 0 ? output : juce::MemoryBlock();
}

/** Runs a command that may leave a process behind (xclip serving its
    selection), without waiting for its output. */
bool run(const juce::StringArray& command)
{
    juce::ChildProcess process;
    // No output is asked for, since a process left in the background could keep the pipe open and
    // a read from it would not end.
    return process.start(command, 0) && process.waitForProcessToFinish(5000) && process.getExitCode() == 0;
}

/** A helper process that owns the clipboard until it is stopped. */
struct OwnerProcess
{
    explicit OwnerProcess(const juce::StringArray& command)
    {
        started = process.start(command, juce::ChildProcess::wantStdOut);
        char line[16] = {};
        // The helper prints a line of six bytes, "owned" and one more, once it is ready. Reading
        // it holds the constructor up until then, so the test does not race the helper. The zeroed
        // array ends the text.
        ready = started && process.readProcessOutput(line, 6) == 6 && juce::String(line).startsWith("owned");
    }
    // The end of the scope takes the selection's owner away, which some tests rely on.
    ~OwnerProcess() { process.kill(); }

    juce::ChildProcess process;
    bool started = false;
    bool ready = false;
};

class X11Clipboard : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a display.
    void SetUp() override { ASSERT_TRUE(clipboard.isConnected()) << "runs under Xvfb"; }

    CZTRX11ClipboardService clipboard;
    // Initialised through the service, so it must stay declared after it.
    unsigned int format = clipboard.registerFormat(programFormat);
    pellix_test::TemporaryFolder folder;
};
} // namespace

TEST_F(X11Clipboard, OurOwnerServesTheDataAndItsTargetsToOtherPrograms)
{
    const auto bytes = someBytes();
    ASSERT_TRUE(clipboard.setData(format, bytes));
    // This thread is blocked while xclip asks, so the service has to answer the request from
    // somewhere else.
    EXPECT_EQ(outputOf({"xclip", "-selection", "clipboard", "-t", programFormat, "-o"}), bytes);

    const auto targets = outputOf({"xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"}).toString();
    EXPECT_TRUE(targets.contains(programFormat)) << targets;
    EXPECT_TRUE(targets.contains("TIMESTAMP")) << targets;

    juce::MemoryBlock ownAnswer;
    ASSERT_TRUE(clipboard.getData(format, ownAnswer));
    EXPECT_EQ(ownAnswer, bytes);
    // Registering a name does not make it available; only the format that was set is offered.
    EXPECT_FALSE(clipboard.isFormatAvailable(clipboard.registerFormat("TEXT")));
}

TEST_F(X11Clipboard, ReadsWhatAnotherProgramOwnsAndGivesUpOwnership)
{
    const auto bytes = someBytes(500);
    // Ten bytes of our own come first, so a read that wrongly answered from them would differ from
    // the 500 expected.
    ASSERT_TRUE(clipboard.setData(format, someBytes(10)));
    const auto file = folder / "program.bin";
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
    // xclip takes the selection and serves it from the background.
    ASSERT_TRUE(run({"xclip", "-selection", "clipboard", "-t", programFormat, "-i", file.getFullPathName()}));
    juce::Thread::sleep(200);

    EXPECT_TRUE(clipboard.isFormatAvailable(format));
    juce::MemoryBlock read;
    ASSERT_TRUE(clipboard.getData(format, read)) << "our own data was given up";
    EXPECT_EQ(read, bytes);

    // Text is no program.
    const auto text = folder / "text.txt";
    text.replaceWithText("hello");
    // Without a target named, xclip offers the file as text and not under the program's format.
    ASSERT_TRUE(run({"xclip", "-selection", "clipboard", "-i", text.getFullPathName()}));
    juce::Thread::sleep(200);
    EXPECT_FALSE(clipboard.isFormatAvailable(format));
    EXPECT_FALSE(clipboard.getData(format, read));
}

TEST_F(X11Clipboard, SetInOneProcessAndReadInAnother)
{
    const auto bytes = someBytes(200);
    const auto file = folder / "program.bin";
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
    OwnerProcess owner({PELLIX_CLIPBOARD_TOOL, "set", programFormat, file.getFullPathName()});
    ASSERT_TRUE(owner.ready);

    juce::MemoryBlock read;
    ASSERT_TRUE(clipboard.getData(format, read));
    EXPECT_EQ(read, bytes);

    // And the other way round.
    ASSERT_TRUE(clipboard.setData(format, someBytes(50)));
    EXPECT_EQ(outputOf({PELLIX_CLIPBOARD_TOOL, "get", programFormat}), someBytes(50));
}

TEST_F(X11Clipboard, ReadersNeverWaitLongerThanTheirTimeOut)
{
    {
        OwnerProcess silent({PELLIX_CLIPBOARD_TOOL, "hang"});
        ASSERT_TRUE(silent.ready);
        const auto start = juce::Time::getMillisecondCounter();
        juce::MemoryBlock read;
        EXPECT_FALSE(clipboard.getData(format, read));
        EXPECT_FALSE(clipboard.isFormatAvailable(format));
        // Two calls are timed together against three time-outs and half a second. The unsigned
        // difference stays right when the counter wraps.
        EXPECT_LT(juce::Time::getMillisecondCounter() - start, 3u * CZTRX11ClipboardService::readTimeoutMs + 500u);
    }

    // An owner that has quit leaves no owner: the answer comes at once.
    const auto file = folder / "program.bin";
    ASSERT_TRUE(file.replaceWithData(someBytes().getData(), 300));
    {
        OwnerProcess owner({PELLIX_CLIPBOARD_TOOL, "set", programFormat, file.getFullPathName()});
        ASSERT_TRUE(owner.ready);
    }
    // Gives the X server time to notice that the killed owner's connection is gone.
    juce::Thread::sleep(200);
    const auto start = juce::Time::getMillisecondCounter();
    juce::MemoryBlock read;
    EXPECT_FALSE(clipboard.getData(format, read));
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, 200u);

    // A window of our own process owns the clipboard: "no data" at once.
    ASSERT_TRUE(clipboard.setData(format, someBytes(20)));
    OwnerProcess silent({PELLIX_CLIPBOARD_TOOL, "hang"});
    ASSERT_TRUE(silent.ready);
    // Every window now counts as our own, the silent helper's too, so the read must return without
    // waiting for it.
    clipboard.setOwnWindowTest([](unsigned long) { return true; });
    const auto ownStart = juce::Time::getMillisecondCounter();
    EXPECT_FALSE(clipboard.getData(format, read));
    EXPECT_LT(juce::Time::getMillisecondCounter() - ownStart, 200u);
}

TEST_F(X11Clipboard, MoreThanSixtyFourKilobytesAreNeitherServedNorRead)
{
    EXPECT_FALSE(clipboard.setData(format, someBytes(CZTRX11ClipboardService::maxDataSize + 1)));

    // 102400 bytes from another program, so the limit is tested on reading as well as on setting.
    const auto large = someBytes(100 * 1024);
    const auto file = folder / "large.bin";
    ASSERT_TRUE(file.replaceWithData(large.getData(), large.getSize()));
    ASSERT_TRUE(run({"xclip", "-selection", "clipboard", "-t", programFormat, "-i", file.getFullPathName()}));
    juce::Thread::sleep(200);
    juce::MemoryBlock read;
    EXPECT_FALSE(clipboard.getData(format, read));
}

TEST_F(X11Clipboard, AtTheEndTheClipboardManagerKeepsTheProgram)
{
    OwnerProcess manager({PELLIX_CLIPBOARD_TOOL, "manager", programFormat});
    ASSERT_TRUE(manager.ready);
    const auto bytes = someBytes(120);
    const auto start = juce::Time::getMillisecondCounter();
    {
        // The inner scope destroys this service, and the hand-over happens then; the time taken
        // covers it. Staying under the time-out shows that an answer came.
        CZTRX11ClipboardService leaving;
        ASSERT_TRUE(leaving.setData(leaving.registerFormat(programFormat), bytes));
    }
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, 1u * CZTRX11ClipboardService::handOverTimeoutMs)
        << "the manager answered";
    EXPECT_EQ(outputOf({"xclip", "-selection", "clipboard", "-t", programFormat, "-o"}), bytes)
        << "served by the manager after we went";
}
