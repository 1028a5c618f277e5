// The Windows MIDI service over a scripted stand-in for the multimedia MIDI
// functions: it delivers notifications as the system does, and logs the calls.
#include "platform/windows/CZTRWinMMMidiService.h"

#include "platform/midi/CZTRMidi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace
{
// Copied into the capabilities structures that the service asks for. A port's position in its list
// is its device index.
struct ScriptedPort
{
    std::wstring name;
    WORD manufacturer = 0;
    WORD product = 0;
};

/** The system as the test scripts it: ports, failures, and what was called. */
struct Script
{
    std::vector<ScriptedPort> inputs, outputs;
    // Used by the opening of inputs and of outputs alike, so a test that sets it must clear it
    // before opening the other kind.
    MMRESULT openResult = MMSYSERR_NOERROR;
    // Affects inputs only; the capabilities of an output always succeed.
    MMRESULT capsResult = MMSYSERR_NOERROR;
    // Both positions count from 0, and -1 matches none. A value of 1 lets the first buffer through
    // and fails at the second.
    int failPrepareAt = -1; // the buffer whose preparation fails
    int failAddAt = -1;     // the buffer whose hand-over fails
    MMRESULT startResult = MMSYSERR_NOERROR;
    MMRESULT stopResult = MMSYSERR_NOERROR;
    MMRESULT resetResult = MMSYSERR_NOERROR;
    MMRESULT shortResult = MMSYSERR_NOERROR;
    MMRESULT outPrepareResult = MMSYSERR_NOERROR;
    MMRESULT longResult = MMSYSERR_NOERROR;
    MMRESULT outUnprepareResult = MMSYSERR_NOERROR;
    MMRESULT outCloseResult = MMSYSERR_NOERROR;
    // When false, a long message is accepted but its header is not marked done until a reset.
    bool longCompletes = true;
    // When false, even the reset leaves the header unmarked, so unpreparing it answers "still
    // playing".
    bool resetReturnsBuffer = true;
    int stillPlayingCloses = 0; // closes answered "still playing" first; -1: every one

    // The log leaves out the port counts, the capabilities of outputs and the short messages, so
    // expected lists do not contain them.
    std::vector<std::string> calls;
    // The headers belong to the service. The front one is the next to be filled, and one handed
    // back joins at the end.
    std::deque<MIDIHDR*> queued; // input buffers the system holds, in order
    // Kept from the last successful open and not cleared by the close, so a test can still deliver
    // to a port that was given up.
    DWORD_PTR callback = 0, instance = 0;
    std::vector<std::vector<std::uint8_t>> shortSent, longSent;
    MIDIHDR* playing = nullptr; // a long message not yet gone out

    /** The system's thread delivering to an open input. */
    void notify(UINT message, DWORD_PTR first)
    {
        using Callback = void(CALLBACK*)(HMIDIIN, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);
        // The callback was handed over as a number and is cast back to the function type the
        // system calls. It runs on the test's own thread, so its effects are there when this
        // returns. An input must have been opened first.
        reinterpret_cast<Callback>(callback)(reinterpret_cast<HMIDIIN>(1), message, instance, first, 0);
    }
    // The status is in the lowest byte: 0x403c90 stands for 90 3c 40.
    void receiveShort(DWORD packed) { notify(MIM_DATA, packed); }
    /** Fills the first queued buffer with BYTES and returns it to the input. */
    void receiveLong(const std::vector<std::uint8_t>& bytes)
    {
        // A fatal failure inside this helper leaves only the helper; the test that called it goes
        // on.
        ASSERT_FALSE(queued.empty());
        auto* header = queued.front();
        // Taken off the queue before the notification, because the service hands the buffer back
        // during the call. With four queued there are three meanwhile and four again afterwards.
        queued.pop_front();
        ASSERT_LE(bytes.size(), header->dwBufferLength);
        std::memcpy(header->lpData, bytes.data(), bytes.size());
        // The recorded length tells the receiver how much of the buffer counts, and it must be in
        // place, with the done mark, before the notification.
        header->dwBytesRecorded = static_cast<DWORD>(bytes.size());
        header->dwFlags |= MHDR_DONE;
        notify(MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(header));
    }
};

// The scripted functions capture nothing and reach the script through this pointer. The fixture
// sets it before each test and clears it afterwards, so ports must be closed before then, as
// closing calls them too.
Script* script = nullptr;
// How many preparations were asked for since the last successful input open, which sets it back to
// 0.
int prepared = 0;

MMRESULT WINAPI inCaps(UINT_PTR index, LPMIDIINCAPSW caps, UINT)
{
    // Logged before the scripted failure is looked at, so refused calls appear as well.
    script->calls.push_back("inCaps " + std::to_string(index));
    if (script->capsResult != MMSYSERR_NOERROR)
        return script->capsResult;
    const auto& port = script->inputs.at(index);
    *caps = {};
    caps->wMid = port.manufacturer;
    caps->wPid = port.product;
    // The structure was zeroed and one character is kept back, so even a cut name ends with a
    // zero.
    wcsncpy(caps->szPname, port.name.c_str(), MAXPNAMELEN - 1);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI outCaps(UINT_PTR index, LPMIDIOUTCAPSW caps, UINT)
{
    // An index beyond the list throws here and does not read past its end.
    const auto& port = script->outputs.at(index);
    *caps = {};
    caps->wMid = port.manufacturer;
    caps->wPid = port.product;
    wcsncpy(caps->szPname, port.name.c_str(), MAXPNAMELEN - 1);
    return MMSYSERR_NOERROR;
}

// The entries are matched by position, so their order must follow the members of the function
// table.
const CZTRWinMMFunctions scripted{
    [] { return static_cast<UINT>(script->inputs.size()); },
    inCaps,
    [](LPHMIDIIN handle, UINT index, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) -> MMRESULT
    {
        script->calls.push_back("inOpen " + std::to_string(index));
        if (script->openResult != MMSYSERR_NOERROR)
            return script->openResult;
        // Any other kind of notification would make the stored value something that must not be
        // called as a function.
        EXPECT_EQ(flags, static_cast<DWORD>(CALLBACK_FUNCTION));
        script->callback = callback;
        script->instance = instance;
        *handle = reinterpret_cast<HMIDIIN>(1);
        // Starts the count anew for each port opened, so a failure position is relative to that
        // port.
        prepared = 0;
        return MMSYSERR_NOERROR;
    },
    [](HMIDIIN, LPMIDIHDR header, UINT) -> MMRESULT
    {
        script->calls.push_back("inPrepare");
        // Compares the count before raising it: with a failure position of 1 the first call sees 0
        // and passes, the second sees 1 and fails. A failed header does not get the prepared mark.
        if (prepared++ == script->failPrepareAt)
            return MMSYSERR_NOMEM;
        header->dwFlags |= MHDR_PREPARED;
        return MMSYSERR_NOERROR;
    },
    [](HMIDIIN, LPMIDIHDR header, UINT) -> MMRESULT
    {
        script->calls.push_back("inUnprepare");
        header->dwFlags &= ~static_cast<DWORD>(MHDR_PREPARED);
        return MMSYSERR_NOERROR;
    },
    [](HMIDIIN, LPMIDIHDR header, UINT) -> MMRESULT
    {
        script->calls.push_back("inAdd");
        // The number of buffers already held serves as the position, so 0 refuses the very first
        // hand-over.
        if (static_cast<int>(script->queued.size()) == script->failAddAt)
            return MMSYSERR_NOMEM;
        // The done mark goes because the buffer is the system's again until it comes back filled.
        header->dwFlags &= ~static_cast<DWORD>(MHDR_DONE);
        script->queued.push_back(header);
        return MMSYSERR_NOERROR;
    },
    [](HMIDIIN) -> MMRESULT
    {
        script->calls.push_back("inStart");
        return script->startResult;
    },
    [](HMIDIIN) -> MMRESULT
    {
        script->calls.push_back("inStop");
        return script->stopResult;
    },
    [](HMIDIIN) -> MMRESULT
    {
        // As the system does: every buffer comes back, empty and done.
        script->calls.push_back("inReset");
        // Runs until the queue is empty, so it ends only if the service does not hand buffers back
        // while a reset is going on.
        while (! script->queued.empty())
        {
            auto* header = script->queued.front();
            script->queued.pop_front();
            header->dwBytesRecorded = 0;
            header->dwFlags |= MHDR_DONE;
            script->notify(MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(header));
        }
        // The result is given after the buffers went back, so a scripted failure still returns all
        // of them.
        return script->resetResult;
    },
    [](HMIDIIN) -> MMRESULT
    {
        script->calls.push_back("inClose");
        if (script->stillPlayingCloses != 0)
        {
            // A positive number counts down: 2 refuses two closes and lets the third succeed. A
            // negative one is never changed, so the port never closes.
            if (script->stillPlayingCloses > 0)
                --script->stillPlayingCloses;
            return MIDIERR_STILLPLAYING;
        }
        return MMSYSERR_NOERROR;
    },
    [] { return static_cast<UINT>(script->outputs.size()); },
    outCaps,
    [](LPHMIDIOUT handle, UINT index, DWORD_PTR, DWORD_PTR, DWORD) -> MMRESULT
    {
        script->calls.push_back("outOpen " + std::to_string(index));
        if (script->openResult != MMSYSERR_NOERROR)
            return script->openResult;
        *handle = reinterpret_cast<HMIDIOUT>(2);
        return MMSYSERR_NOERROR;
    },
    [](HMIDIOUT, LPMIDIHDR header, UINT) -> MMRESULT
    {
        script->calls.push_back("outPrepare");
        if (script->outPrepareResult != MMSYSERR_NOERROR)
            return script->outPrepareResult;
        header->dwFlags |= MHDR_PREPARED;
        return MMSYSERR_NOERROR;
    },
    [](HMIDIOUT, LPMIDIHDR header, UINT) -> MMRESULT
    {
        script->calls.push_back("outUnprepare");
        // Checked ahead of the scripted result: a buffer not marked done is still the system's,
        // whatever the script says.
        if ((header->dwFlags & MHDR_DONE) == 0)
            return MIDIERR_STILLPLAYING;
        if (script->outUnprepareResult != MMSYSERR_NOERROR)
            return script->outUnprepareResult;
        header->dwFlags &= ~static_cast<DWORD>(MHDR_PREPARED);
        return MMSYSERR_NOERROR;
    },
    [](HMIDIOUT, DWORD packed) -> MMRESULT
    {
        if (script->shortResult != MMSYSERR_NOERROR)
            return script->shortResult;
        // Splits the word from its lowest byte up, and always into three. A two-byte message such
        // as 0x0005c3 is therefore kept as c3 05 00.
        script->shortSent.push_back({static_cast<std::uint8_t>(packed & 0xff),
                                     static_cast<std::uint8_t>((packed >> 8) & 0xff),
                                     static_cast<std::uint8_t>((packed >> 16) & 0xff)});
        return MMSYSERR_NOERROR;
    },
    [](HMIDIOUT, LPMIDIHDR header, UINT) -> MMRESULT
    {
        script->calls.push_back("outLong");
        if (script->longResult != MMSYSERR_NOERROR)
            return script->longResult;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(header->lpData);
        // The bytes are copied at once, since the buffer belongs to the service and need not
        // outlast the send.
        script->longSent.emplace_back(bytes, bytes + header->dwBufferLength);
        if (script->longCompletes)
            header->dwFlags |= MHDR_DONE;
        else
            script->playing = header;
        return MMSYSERR_NOERROR;
    },
    [](HMIDIOUT) -> MMRESULT
    {
        // As the system does: a message still going out comes back, done.
        script->calls.push_back("outReset");
        // Marks the message done without unpreparing it; that remains the service's step. The
        // pointer is dropped in either case.
        if (script->playing != nullptr && script->resetReturnsBuffer)
            script->playing->dwFlags |= MHDR_DONE;
        script->playing = nullptr;
        return MMSYSERR_NOERROR;
    },
    [](HMIDIOUT) -> MMRESULT
    {
        script->calls.push_back("outClose");
        return script->outCloseResult;
    }};

// Joins all bytes without boundaries and counts the calls apart, so a delivery of no bytes can
// still be noticed.
struct Received : CZTRMidiInputCallback
{
    std::vector<std::uint8_t> bytes;
    int deliveries = 0;
    void midiBytesReceived(const std::uint8_t* data, size_t size) override
    {
        bytes.insert(bytes.end(), data, data + size);
        ++deliveries;
    }
};

class WinMMMidiService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CZTRMidiFailure::take(); // nothing left from an earlier test on this thread
        // Must come before the first call to the service, as the scripted functions read the
        // script through it.
        script = &system;
        system.inputs = {{L"USB MIDI In", 1, 2}, {L"Pellix T9", 55, 5}};
        system.outputs = {{L"USB MIDI Out", 1, 3}, {L"Pellix T9", 55, 6}};
    }
    void TearDown() override { script = nullptr; }

    // A new script and a new service for every test, so results and logs do not carry over.
    Script system;
    CZTRWinMMMidiService service{scripted};
};
} // namespace

TEST_F(WinMMMidiService, ListsThePortsWithTheirNamesAndIdentifiers)
{
    const auto inputs = service.getInputPorts();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[1].name, "Pellix T9");
    EXPECT_EQ(inputs[1].manufacturerId, 55);
    EXPECT_EQ(inputs[1].productId, 5);
    const auto outputs = service.getOutputPorts();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].name, "USB MIDI Out");
    EXPECT_EQ(outputs[1].productId, 6);

    // The list is asked for again with failing capabilities. Both ports must remain, because
    // dropping one would move the indexes of those after it. The made-up name counts from 1, so
    // index 1 becomes "MIDI input 2", and -1 marks an unknown identifier.
    system.capsResult = MMSYSERR_NODRIVER;
    const auto unnamed = service.getInputPorts();
    ASSERT_EQ(unnamed.size(), 2u) << "a port without capabilities keeps its index";
    EXPECT_EQ(unnamed[1].name, "MIDI input 2");
    EXPECT_EQ(unnamed[1].manufacturerId, -1);
}

TEST_F(WinMMMidiService, AnInputPassesShortAndLongMessagesOnAndClosesInTheSystemsOrder)
{
    Received received;
    auto input = service.openInput(1, received);
    ASSERT_NE(input, nullptr);
    // Four buffers are each prepared and then handed over, and the start comes last, so the input
    // has somewhere to put a long message from the first moment.
    const std::vector<std::string> opened{"inOpen 1",  "inPrepare", "inAdd",     "inPrepare", "inAdd",
                                          "inPrepare", "inAdd",     "inPrepare", "inAdd",     "inStart"};
    EXPECT_EQ(system.calls, opened);
    ASSERT_EQ(system.queued.size(), 4u);

    system.receiveShort(0x403c90);                      // note on
    system.receiveShort(0x05c3);                        // program change: two bytes
    system.receiveShort(0xf8);                          // clock: one byte
    system.receiveLong({0xf0, 0x42, 0x30, 0x00, 0x01}); // a long message in two pieces
    system.receiveLong({0x62, 0x10, 0x05, 0xf7});
    // Fifteen bytes in order of arrival: 3 + 2 + 1 from the short messages, with the unused bytes
    // of each word left out, and 5 + 4 from the two pieces.
    EXPECT_EQ(received.bytes, (std::vector<std::uint8_t>{0x90, 0x3c, 0x40, 0xc3, 0x05, 0xf8, 0xf0, 0x42, 0x30, 0x00,
                                                         0x01, 0x62, 0x10, 0x05, 0xf7}));
    EXPECT_EQ(system.queued.size(), 4u) << "each returned buffer is handed back";

    system.calls.clear();
    // The calls are compared and not the bytes, because the buffers a reset returns are empty and
    // would add no bytes even if they were delivered.
    const int deliveries = received.deliveries;
    input.reset();
    // The reset comes before the unpreparing because the system holds the buffers until then, and
    // the close comes after all of them.
    EXPECT_EQ(system.calls, (std::vector<std::string>{"inStop", "inReset", "inUnprepare", "inUnprepare", "inUnprepare",
                                                      "inUnprepare", "inClose"}));
    EXPECT_EQ(received.deliveries, deliveries) << "the buffers the reset returns are not delivered";
    EXPECT_TRUE(system.queued.empty()) << "nor handed back";
}

TEST_F(WinMMMidiService, AnInputThatFailsToOpenAtAnyStepIsLeftClosedAndTellsTheStep)
{
    struct Case
    {
        const char* what;
        MMRESULT open;
        int prepareFailsAt, addFailsAt;
        MMRESULT start, stop;
        std::string text;
        std::vector<std::string> calls;
    };
    // When the start fails, all four buffers are already prepared and queued, so the clean-up runs
    // in full.
    const std::vector<std::string> allStepsThenClosed{
        "inOpen 0",    "inPrepare",   "inAdd",       "inPrepare",   "inAdd",  "inPrepare",
        "inAdd",       "inPrepare",   "inAdd",       "inStart",     "inStop", "inReset",
        "inUnprepare", "inUnprepare", "inUnprepare", "inUnprepare", "inClose"};
    // The clean-up covers only what was reached: a refused open has nothing to close, and a
    // failure at the second preparation unprepares one buffer. In the last row the stop fails too,
    // but the text still names the start, the first step that failed.
    const std::vector<Case> cases{
        {"a port already open",
         MMSYSERR_ALLOCATED,
         -1,
         -1,
         MMSYSERR_NOERROR,
         MMSYSERR_NOERROR,
         "Faild to midiInOpen()",
         {"inOpen 0"}},
        {"the second buffer cannot be prepared",
         MMSYSERR_NOERROR,
         1,
         -1,
         MMSYSERR_NOERROR,
         MMSYSERR_NOERROR,
         "Faild to midiInPrepareHeader()",
         {"inOpen 0", "inPrepare", "inAdd", "inPrepare", "inStop", "inReset", "inUnprepare", "inClose"}},
        {"the first buffer cannot be handed over",
         MMSYSERR_NOERROR,
         -1,
         0,
         MMSYSERR_NOERROR,
         MMSYSERR_NOERROR,
         "Faild to midiInAddBuffer()",
         {"inOpen 0", "inPrepare", "inAdd", "inStop", "inReset", "inUnprepare", "inClose"}},
        {"the input cannot start", MMSYSERR_NOERROR, -1, -1, MMSYSERR_ERROR, MMSYSERR_NOERROR, "Faild to midiInStart()",
         allStepsThenClosed},
        {"the input cannot start, nor stop while closing again", MMSYSERR_NOERROR, -1, -1, MMSYSERR_ERROR,
         MMSYSERR_ERROR, "Faild to midiInStart()", allStepsThenClosed},
    };
    for (const auto& testCase : cases)
    {
        system.calls.clear();
        system.queued.clear();
        system.openResult = testCase.open;
        system.failPrepareAt = testCase.prepareFailsAt;
        system.failAddAt = testCase.addFailsAt;
        system.startResult = testCase.start;
        system.stopResult = testCase.stop;
        Received received;
        EXPECT_EQ(service.openInput(0, received), nullptr) << testCase.what;
        const char* text = CZTRMidiFailure::take();
        // A null answer is replaced by a word, since a string cannot be built from a null pointer.
        EXPECT_EQ(std::string(text != nullptr ? text : "(none)"), testCase.text) << testCase.what;
        EXPECT_EQ(system.calls, testCase.calls) << testCase.what;
        // No queued header may remain, as its memory belonged to an input that was never returned.
        EXPECT_TRUE(system.queued.empty()) << testCase.what;
    }
    Received unused;
    system.openResult = MMSYSERR_NOERROR;
    EXPECT_EQ(service.openInput(2, unused), nullptr) << "no such port";
}

TEST_F(WinMMMidiService, AFailedStepWhileClosingIsToldAndThePortClosedAllTheSame)
{
    const std::vector<std::string> closed{"inStop",      "inReset",     "inUnprepare", "inUnprepare",
                                          "inUnprepare", "inUnprepare", "inClose"};
    struct Case
    {
        const char* what;
        MMRESULT stop, reset;
        int stillPlayingCloses;
        std::string text;
        // How many closes are expected in all, the refused ones counted.
        int closes;
    };
    // A failed stop or reset does not cut the closing short. Closes that are refused at first and
    // then succeed leave no text, as nothing failed in the end.
    const std::vector<Case> cases{
        {"the stop fails", MMSYSERR_INVALHANDLE, MMSYSERR_NOERROR, 0, "Faild to midiInStop()", 1},
        {"the reset fails", MMSYSERR_NOERROR, MMSYSERR_INVALHANDLE, 0, "Faild to midiInReset()", 1},
        {"both fail: the first is told", MMSYSERR_INVALHANDLE, MMSYSERR_INVALHANDLE, 0, "Faild to midiInStop()", 1},
        {"the close is still playing twice, then closes", MMSYSERR_NOERROR, MMSYSERR_NOERROR, 2, "(none)", 3},
    };
    for (const auto& testCase : cases)
    {
        Received received;
        auto input = service.openInput(1, received);
        ASSERT_NE(input, nullptr) << testCase.what;
        // Set after the opening, so the failure falls on the closing alone.
        system.stopResult = testCase.stop;
        system.resetResult = testCase.reset;
        system.stillPlayingCloses = testCase.stillPlayingCloses;
        system.calls.clear();
        input.reset();
        const char* text = CZTRMidiFailure::take();
        EXPECT_EQ(std::string(text != nullptr ? text : "(none)"), testCase.text) << testCase.what;
        auto expected = closed;
        // The list holds one close already: with three expected, two more are added, and with one
        // expected, none.
        expected.insert(expected.end(), static_cast<size_t>(testCase.closes - 1), "inClose");
        EXPECT_EQ(system.calls, expected) << testCase.what;
        // The count of refused closes needs no such reset, since it has run down to 0 by now.
        system.stopResult = system.resetResult = MMSYSERR_NOERROR;
    }

    auto output = service.openOutput(1);
    ASSERT_NE(output, nullptr);
    system.outCloseResult = MMSYSERR_INVALHANDLE;
    // Destroying the port cannot return a result, so the failure is left to be fetched afterwards.
    output.reset();
    const char* text = CZTRMidiFailure::take();
    EXPECT_STREQ(text, "Faild to midiOutClose()");
    EXPECT_EQ(CZTRMidiFailure::take(), nullptr) << "a text is taken once";
}

TEST_F(WinMMMidiService, APortTheSystemKeepsIsLeftToItAndDeliversNothingMore)
{
    Received received;
    auto input = service.openInput(1, received);
    ASSERT_NE(input, nullptr);
    system.receiveShort(0x403c90);
    // Set after the opening and never counted down, so every attempt to close is refused.
    system.stillPlayingCloses = -1;
    system.calls.clear();
    input.reset();
    // A hundred attempts within about a second come to roughly 10 ms between them. After the last
    // one the service stops trying, so the destruction does not hang.
    EXPECT_EQ(std::count(system.calls.begin(), system.calls.end(), "inClose"), 100) << "tried for a second";

    // The system still calls back with the port it kept: nothing arrives.
    system.receiveShort(0x403c80);
    // The late call still carries the instance value from the opening although the input object is
    // gone. What that value refers to must therefore outlive the input and know that it is closed.
    EXPECT_EQ(received.bytes, (std::vector<std::uint8_t>{0x90, 0x3c, 0x40}));
}

TEST_F(WinMMMidiService, AnOutputSendsShortMessagesPackedAndLongOnesWhole)
{
    auto output = service.openOutput(1);
    ASSERT_NE(output, nullptr);
    const std::uint8_t shortMessages[] = {0x90, 0x3c, 0x40, 0xc3, 0x05};
    // Two messages in one call: the service must find the boundary from the status bytes, three
    // bytes for 0x90 and two for 0xc3.
    EXPECT_TRUE(output->send(shortMessages, sizeof(shortMessages)));
    // The zero after c3 05 is the unused third byte of the packed word.
    EXPECT_EQ(system.shortSent, (std::vector<std::vector<std::uint8_t>>{{0x90, 0x3c, 0x40}, {0xc3, 0x05, 0x00}}));

    const std::uint8_t sysex[] = {0xf0, 0x42, 0x30, 0x00, 0x01, 0x62, 0x10, 0x05, 0xf7};
    system.calls.clear();
    EXPECT_TRUE(output->send(sysex, sizeof(sysex)));
    EXPECT_EQ(system.longSent.back(), std::vector<std::uint8_t>(std::begin(sysex), std::end(sysex)));
    EXPECT_EQ(system.calls, (std::vector<std::string>{"outPrepare", "outLong", "outUnprepare"}));

    // A note on needs two data bytes and has one, so the send must fail and not make up the
    // missing byte.
    const std::uint8_t broken[] = {0x90, 0x3c};
    EXPECT_FALSE(output->send(broken, sizeof(broken))) << "a short message cut off";

    system.calls.clear();
    output.reset();
    // The reset goes first, so that a message still going out comes back before the port is
    // closed.
    EXPECT_EQ(system.calls, (std::vector<std::string>{"outReset", "outClose"}));
}

TEST_F(WinMMMidiService, AVanishedDeviceOrAMessageThatNeverFinishesFailsTheSend)
{
    auto output = service.openOutput(0);
    ASSERT_NE(output, nullptr);
    system.shortResult = MMSYSERR_NODRIVER;
    const std::uint8_t note[] = {0x90, 0x3c, 0x40};
    EXPECT_FALSE(output->send(note, sizeof(note)));

    // Not done within its cable time and a second's grace: taken back.
    system.longCompletes = false;
    system.calls.clear();
    const std::uint8_t sysex[] = {0xf0, 0x7e, 0x00, 0x06, 0x01, 0xf7};
    // Six bytes take about 2 ms at MIDI's 31250 bits per second and ten bits a byte, so nearly all
    // of this wait is the grace.
    EXPECT_FALSE(output->send(sysex, sizeof(sysex)));
    // The reset marks the message done, and only then can its buffer be unprepared. The send still
    // counts as failed.
    EXPECT_EQ(system.calls, (std::vector<std::string>{"outPrepare", "outLong", "outReset", "outUnprepare"}));

    system.openResult = MMSYSERR_ALLOCATED;
    EXPECT_EQ(service.openOutput(1), nullptr) << "a port already open elsewhere";
    // Comparing with null here asks that no text was left at all.
    EXPECT_STREQ(CZTRMidiFailure::take(), nullptr) << "an output's open has one step: the driver names it";
}

TEST_F(WinMMMidiService, ASystemExclusiveSendTellsTheStepThatFailed)
{
    struct Case
    {
        const char* what;
        MMRESULT prepare, send, unprepare;
        // Kept apart from the text because a message can go out and still leave one, as when only
        // the unpreparing fails.
        bool sent;
        std::string text;
    };
    const std::vector<Case> cases{
        {"the buffer cannot be prepared", MMSYSERR_NOMEM, MMSYSERR_NOERROR, MMSYSERR_NOERROR, false,
         "Faild to midiOutPrepare Header()"},
        {"the system refuses the message", MMSYSERR_NOERROR, MIDIERR_NOTREADY, MMSYSERR_NOERROR, false,
         "Faild to midiOutLongMsg()"},
        {"sent, but the buffer is not given back", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_INVALHANDLE, true,
         "Faild to midiOutUnprepareHeader()"},
        {"sent", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_NOERROR, true, "(none)"},
    };
    auto output = service.openOutput(1);
    ASSERT_NE(output, nullptr);
    const std::uint8_t sysex[] = {0xf0, 0x42, 0x30, 0x00, 0x01, 0x62, 0x10, 0x05, 0xf7};
    // One port serves all rows, so each failed send must leave it fit for the next.
    for (const auto& testCase : cases)
    {
        system.outPrepareResult = testCase.prepare;
        system.longResult = testCase.send;
        system.outUnprepareResult = testCase.unprepare;
        EXPECT_EQ(output->send(sysex, sizeof(sysex)), testCase.sent) << testCase.what;
        const char* text = CZTRMidiFailure::take();
        EXPECT_EQ(std::string(text != nullptr ? text : "(none)"), testCase.text) << testCase.what;
    }

    // A message that never finishes, whose buffer the reset does not return
    // either: the system still has it, and says so.
    system.outUnprepareResult = MMSYSERR_NOERROR;
    system.longCompletes = false;
    // The header is never marked done, so unpreparing answers "still playing" although the
    // scripted result is no error. That answer is where the text comes from.
    system.resetReturnsBuffer = false;
    EXPECT_FALSE(output->send(sysex, sizeof(sysex)));
    EXPECT_STREQ(CZTRMidiFailure::take(), "Faild to midiOutUnprepareHeader()");
}

/** The WinMM service with its scripted system as the installed one, and the
    driver's trace lines collected, for as long as it lives. */
class InstalledForTheDriver
{
public:
    explicit InstalledForTheDriver(CZTRMidiService& service)
    {
        // The installed service and the trace hook are shared by the whole program, so only one
        // such object may be in use at a time.
        CZTRMidiService::install(&service);
        // The hook keeps this object's address, so it has to be cleared before the object goes.
        CZTRMidi::setTraceHook([this](const juce::String& line) { traces.add(line); });
    }
    ~InstalledForTheDriver()
    {
        // Undone in reverse order: the hook first, then the service, which here belongs to the
        // fixture and is not destroyed.
        CZTRMidi::setTraceHook(nullptr);
        CZTRMidiService::install(nullptr);
    }
    /** The trace lines, each ended by a newline. */
    std::string lines() const
    {
        std::string text;
        for (const auto& line : traces)
            text += line.toStdString() + "\n";
        return text;
    }
    juce::StringArray traces;
};

// The driver's diagnostics name the operation and the step the system failed at.
TEST_F(WinMMMidiService, TheDriversTraceNamesTheFailedStep)
{
    InstalledForTheDriver installed(service);
    {
        // The inner block ends the driver before the lines are compared and before the service is
        // uninstalled, so its own closing still finds the service.
        CZTRMidi driver;
        system.startResult = MMSYSERR_ERROR;
        EXPECT_FALSE(driver.MidiInOpen(1));
        system.startResult = MMSYSERR_NOERROR;
        // The same port opens after the failed attempt, so the driver must not have kept it as
        // open.
        ASSERT_TRUE(driver.MidiInOpen(1));
        system.resetResult = MMSYSERR_INVALHANDLE;
        driver.MidiInClose();
        system.resetResult = MMSYSERR_NOERROR;

        ASSERT_TRUE(driver.MidiOutOpen(1));
        const std::uint8_t sysex[] = {0xf0, 0x7e, 0x00, 0x06, 0x01, 0xf7};
        system.outPrepareResult = MMSYSERR_NOMEM;
        EXPECT_FALSE(driver.Out(static_cast<int>(sizeof(sysex)), sysex));
        system.outPrepareResult = MMSYSERR_NOERROR;
        system.outUnprepareResult = MMSYSERR_INVALHANDLE;
        // The message went out and only its buffer was not given back, so the call succeeds while
        // a line is still traced.
        EXPECT_TRUE(driver.Out(static_cast<int>(sizeof(sysex)), sysex));
        system.outUnprepareResult = MMSYSERR_NOERROR;
        system.outCloseResult = MMSYSERR_INVALHANDLE;
        driver.MidiOutClose();
        system.outCloseResult = MMSYSERR_NOERROR;
    }
    // Five scripted failures give five lines in the order of the calls. The texts are compared
    // letter by letter, their spelling included.
    EXPECT_EQ(installed.lines(), "CZTRMidi::MidiInOpen() - Faild to midiInStart()\n"
                                 "CZTRMidi::MidiInClose() - Faild to midiInReset()\n"
                                 "CZTRMidi::Out() - Faild to midiOutPrepare Header()\n"
                                 "CZTRMidi::Win32SendComplete() - Faild to midiOutUnprepareHeader()\n"
                                 "CZTRMidi::MidiOutClose() - Faild to midiOutClose()\n");
}

// A text another caller of the service left behind (the device search opens
// ports without reading any) never shows in the driver's diagnostics.
TEST_F(WinMMMidiService, TheDriverTracesNoTextThatAnotherCallerLeftBehind)
{
    InstalledForTheDriver installed(service);
    Received unused;
    // Fails an input's opening through the service directly and does not take the text, so it
    // waits there for whoever looks next. The fatal check leaves only this lambda.
    const auto leaveAText = [&]
    {
        system.openResult = MMSYSERR_ALLOCATED;
        ASSERT_EQ(service.openInput(0, unused), nullptr); // reports "Faild to midiInOpen()"
        system.openResult = MMSYSERR_NOERROR;
    };
    const std::uint8_t sysex[] = {0xf0, 0x7e, 0x00, 0x06, 0x01, 0xf7};
    {
        CZTRMidi driver;
        leaveAText();
        system.openResult = MMSYSERR_ALLOCATED;
        // The waiting text speaks of midiInOpen, so the driver must discard it and name the
        // output's open itself.
        EXPECT_FALSE(driver.MidiOutOpen(1)); // the output's open reports no step of its own
        system.openResult = MMSYSERR_NOERROR;
        ASSERT_TRUE(driver.MidiInOpen(1));
        leaveAText();
        // This close succeeds, so the text left just before it must not be traced as if it
        // belonged here.
        driver.MidiInClose();
        ASSERT_TRUE(driver.MidiOutOpen(1));
        leaveAText();
        EXPECT_TRUE(driver.Out(static_cast<int>(sizeof(sysex)), sysex));
        // Left behind right before the driver is destroyed, so its closing of the output is tested
        // as well.
        leaveAText();
    } // the driver closes its output
    // Four texts were left behind and one operation of the driver failed, so a single line is
    // expected, and it names that operation.
    EXPECT_EQ(installed.lines(), "CZTRMidi::MidiOutOpen() - Faild to midiOutOpen()\n");
}
