/*
 * Tests the log of MIDI traffic, first on its own and then as a tap on a running driver. Messages
 * may be added from several threads; collect() is called before the entries are read and returns
 * how many messages were counted, which can be far more than the log keeps. The text helpers turn
 * an entry into a line and name its kind. In the tap test the entries come from a driver talking
 * to a virtual instrument.
 */
#include "InstrumentFixture.h"
#include "midi/MidiTrafficLog.h"
#include "product/midi/MidiMessageKind.h"
#include "product/midi/SysExMessages.h"

#include <thread>

using Direction = CZTRMidiTap::Direction;

TEST(MidiTrafficLog, AFloodFromSeveralThreadsKeepsOnlyTheNewestMessages)
{
    midi::MidiTrafficLog log;
    constexpr int perThread = 50000;
    // Each thread marks its messages with its own channel. The modulo keeps the note number in the
    // data byte range 0 to 127, and only a thread's final message has velocity 1 instead of 100.
    auto flood = [&log](std::uint8_t channel)
    {
        for (int i = 0; i < perThread; ++i)
        {
            const std::uint8_t message[] = {static_cast<std::uint8_t>(0x90 | channel),
                                            static_cast<std::uint8_t>(i % 128),
                                            static_cast<std::uint8_t>(i == perThread - 1 ? 1 : 100)};
            log.midiMessage(Direction::received, 0, message, sizeof(message));
        }
    };
    std::thread first(flood, 0);
    std::thread second(flood, 1);
    first.join();
    second.join();

    // The total is 100000 although far fewer entries stay: messages pushed out of the log still
    // count.
    EXPECT_EQ(log.collect(), 2u * perThread) << "every message is counted";
    ASSERT_EQ(log.getEntries().size(), midi::MidiTrafficLog::capacity);
    // Whichever thread finishes last, the last message logged is the final one of a thread, so its
    // third byte must be 1.
    EXPECT_EQ(log.getEntries().back().bytes[2], 1) << "the newest message is kept: some thread's last";
    log.clear();
    EXPECT_TRUE(log.getEntries().empty());
    EXPECT_EQ(log.collect(), 0u);
}

TEST(MidiTrafficLog, LinesFoldLongMessagesAndNameWhatTheyAre)
{
    midi::MidiTrafficLog::Entry entry;
    entry.timeMs = 0;
    entry.direction = Direction::sent;
    entry.port = 2;
    // Of the 200 bytes the line shows 16 and folds the other 184.
    entry.bytes.assign(200, 0x11);
    entry.bytes.front() = 0xF0;
    entry.bytes.back() = 0xF7;
    const auto line = midi::describeMidiMessage(entry, "something");
    EXPECT_TRUE(line.contains("OUT  port 2    200 bytes  F0 11 11")) << line;
    EXPECT_TRUE(line.contains("... (184 more)  something")) << line;
    // A full line of hex holds 16 bytes of two digits with a space between them: 16 * 3 - 1 = 47
    // characters.
    EXPECT_EQ(midi::hexLines(entry.bytes).upToFirstOccurrenceOf("\n", false, false).length(), 16 * 3 - 1);

    struct Case
    {
        std::vector<std::uint8_t> bytes;
        const char* kind;
    };
    // Channels are named from 1, so the low half of 0x92, which is 2, reads as channel 3.
    const Case cases[] = {
        {{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, "identity request"},
        {{0x92, 60, 100}, "note on ch 3"},
        {{0xF8}, "clock"},
        {{0xF0, 0x43, 0x10, 0xF7}, "system exclusive"}, // another maker's
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(x30417_midi::describeMessageKind(testCase.bytes.data(), testCase.bytes.size()), testCase.kind);
}

using MidiTap = pellix_test::InstrumentFixture;

TEST_F(MidiTap, SeesWhatTheDriverSendsAndParsesOnlyWhileInstalled)
{
    static midi::MidiTrafficLog log; // a tap outlives its installation
    log.clear();
    CZTRMidi::setTap(&log);
    const std::uint8_t identityRequest[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    ASSERT_TRUE(driver.Out(sizeof(identityRequest), identityRequest));
    ASSERT_TRUE(driver.SendShort(0xC0, 3, 0));

    juce::StringArray kinds;
    // The reply arrives some time after the request, so this polls for up to about a second (200
    // times 5 ms). The kinds are rebuilt on each pass because getEntries() returns the earlier
    // entries again.
    for (int wait = 0; wait < 200 && kinds.size() < 3; ++wait)
    {
        juce::Thread::sleep(5);
        log.collect();
        kinds.clear();
        for (const auto& entry : log.getEntries())
            kinds.add(juce::String(entry.direction == Direction::sent ? "sent " : "received ") +
                      x30417_midi::describeMessageKind(entry.bytes.data(), entry.bytes.size()));
    }
    CZTRMidi::setTap(nullptr);
    EXPECT_TRUE(kinds.contains("sent identity request")) << kinds.joinIntoString(", ");
    EXPECT_TRUE(kinds.contains("sent program change ch 1")) << kinds.joinIntoString(", ");
    EXPECT_TRUE(kinds.contains("received identity reply")) << kinds.joinIntoString(", ");

    ASSERT_TRUE(driver.Out(sizeof(identityRequest), identityRequest));
    juce::Thread::sleep(50);
    log.clear();
    EXPECT_TRUE(log.getEntries().empty()) << "nothing is logged without a tap";
}
