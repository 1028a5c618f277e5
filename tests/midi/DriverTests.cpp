#include "MidiTestSupport.h"
#include "TestSupport.h"

using pellix_test::RecordingListener;
using pellix_test::ScriptedDevice;

namespace
{
/** A driver with its receive thread, on a virtual service with one device. */
class Driver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service.addDevice(device);
        CZTRMidiService::install(&service);
        CZTRMidi::setTraceHook(
            [this](const juce::String& line)
            {
                const std::lock_guard<std::mutex> lock(traceLock);
                traces.add(line);
            });
        driver.Create("MidiDevice");
        driver.AddListener(&listener);
    }

    void TearDown() override
    {
        driver.RemoveAllListeners();
        driver.MidiInClose();
        driver.MidiOutClose();
        driver.Release();
        CZTRMidi::setTraceHook(nullptr);
        CZTRMidiService::install(nullptr);
    }

    juce::StringArray takeTraces()
    {
        const std::lock_guard<std::mutex> lock(traceLock);
        auto result = traces;
        traces.clear();
        return result;
    }

    /** Sends bytes from the device in the given chunks and waits for n events. */
    juce::StringArray deliver(std::vector<std::uint8_t> bytes, std::vector<size_t> chunks, int n)
    {
        device.send(std::move(bytes), std::move(chunks));
        service.waitUntilDelivered();
        return listener.waitForEvents(n);
    }

    ScriptedDevice device{"Device"};
    CZTRVirtualMidiService service;
    CZTRMidi driver;
    RecordingListener listener;
    std::mutex traceLock;
    juce::StringArray traces;
};
} // namespace

TEST_F(Driver, ParsesChunksIntoMessages)
{
    ASSERT_TRUE(driver.MidiInOpen(0));

    // A SysEx message split over two chunks arrives once, complete.
    auto events = deliver({0xF0, 0x42, 0x30, 0x01, 0x02, 0xF7}, {4, 2}, 1);
    EXPECT_EQ(events, juce::StringArray{"sysex F0 42 30 01 02 F7"});
    EXPECT_EQ(listener.getProgress(), (juce::StringArray{"4", "2"})) << "progress at the end of the first chunk";

    // Two in one chunk, in order; a clock byte inside the second comes at once.
    events = deliver({0xF0, 0x01, 0xF7, 0xF0, 0x02, 0xF8, 0x03, 0xF7}, {}, 4);
    EXPECT_EQ(events,
              (juce::StringArray{"sysex F0 42 30 01 02 F7", "sysex F0 01 F7", "short F8", "sysex F0 02 03 F7"}));

    // A note-on inside a SysEx message drops the message and arrives itself;
    // stray data bytes are ignored; a chunk ending inside a message loses it.
    events = deliver({0xF0, 0x11, 0x22, 0x90, 0x3C, 0x40, 0x05, 0x06, 0xC0, 0x07, 0x90, 0x3C}, {}, 6);
    EXPECT_EQ(events.size(), 6);
    EXPECT_EQ(events[4], "short 90 3C 40");
    EXPECT_EQ(events[5], "short C0 07");

    // The message cut off above did not leak into the next chunk.
    events = deliver({0x40, 0xB0, 0x07, 0x64}, {}, 7);
    EXPECT_EQ(events[6], "short B0 07 64");
    EXPECT_EQ(listener.count(), 7);

    // A new SysEx start ends an unfinished message, also at a chunk boundary,
    // and a status byte where a data byte belongs ends a short message.
    events = deliver({0xF0, 0x01, 0x02, 0xF0, 0x03, 0xF7, 0xF0, 0x04, 0xF0, 0x05, 0xF7, 0x90, 0x3C, 0xB0, 0x07, 0x01},
                     {3, 13}, 10);
    EXPECT_EQ(events.size(), 10);
    EXPECT_EQ(events[7], "sysex F0 03 F7");
    EXPECT_EQ(events[8], "sysex F0 05 F7");
    EXPECT_EQ(events[9], "short B0 07 01");
}

TEST_F(Driver, InputFasterThanTheListenersIsDroppedNotHoarded)
{
    ASSERT_TRUE(driver.MidiInOpen(0));

    // A listener stuck in its first call while a 4 MB flood arrives.
    struct StuckListener final : CZTRMidiListener
    {
        std::mutex lock;
        std::condition_variable changed;
        bool released = false;
        std::vector<std::vector<std::uint8_t>> messages;
        void OnSysEx(CZTRMidi&, const CZTRMidiMessage& message) override
        {
            std::unique_lock<std::mutex> guard(lock);
            messages.emplace_back(message.GetData(), message.GetData() + message.GetSize());
            changed.notify_all();
            changed.wait(guard, [this] { return released; });
        }
    } stuck;
    driver.AddListener(&stuck);

    constexpr size_t messageSize = 1000, messageCount = 4000;
    std::vector<std::uint8_t> message(messageSize, 0x11);
    message.front() = 0xF0;
    message.back() = 0xF7;
    std::vector<std::uint8_t> flood;
    for (size_t i = 0; i < messageCount; ++i)
        flood.insert(flood.end(), message.begin(), message.end());
    device.send(flood, {messageSize});
    service.waitUntilDelivered();
    {
        const std::lock_guard<std::mutex> guard(stuck.lock);
        stuck.released = true;
    }
    stuck.changed.notify_all();

    // After the gap the driver takes up again with a whole message.
    device.send({0xF0, 0x7E, 0x01, 0xF7});
    service.waitUntilDelivered();
    std::unique_lock<std::mutex> guard(stuck.lock);
    ASSERT_TRUE(stuck.changed.wait_for(guard, std::chrono::seconds(5),
                                       [&stuck]
                                       { return ! stuck.messages.empty() && stuck.messages.back().size() == 4; }));
    const auto received = stuck.messages.size();
    EXPECT_LE(received, CZTRMidi::maxQueuedInputBytes / messageSize + 2) << "the queue held at most its limit";
    EXPECT_LT(received, messageCount);
    for (size_t i = 0; i + 1 < received; ++i)
        EXPECT_EQ(stuck.messages[i], message) << i;
    guard.unlock();
    driver.RemoveListener(&stuck);
}

TEST_F(Driver, ASysExFloodIsDroppedAndTheParserResynchronises)
{
    ASSERT_TRUE(driver.MidiInOpen(0));
    std::vector<std::uint8_t> flood{0xF0};
    flood.resize(CZTRMidi::maxSysExSize + 5000, 0x11);
    flood.push_back(0xF7);
    for (const int byte : {0xF0, 0x42, 0xF7})
        flood.push_back(static_cast<std::uint8_t>(byte));

    // The end byte of the dropped message is a status byte of its own now.
    const auto events = deliver(flood, {4096}, 2);
    EXPECT_EQ(events, (juce::StringArray{"short F7", "sysex F0 42 F7"}));
}

TEST_F(Driver, OpenAndCloseFailuresReportTheirTexts)
{
    EXPECT_FALSE(driver.MidiInOpen(-1));
    EXPECT_FALSE(driver.MidiInOpen(1));
    EXPECT_FALSE(driver.MidiOutOpen(1));
    EXPECT_FALSE(driver.IsMidiInOpen());
    EXPECT_FALSE(driver.Send(CZTRMidiMessage(0x90, 0x3C, 0x40)));
    EXPECT_FALSE(driver.SendShort(0x90, 0x3C, 0x40));

    ASSERT_TRUE(driver.MidiInOpen(0));
    ASSERT_TRUE(driver.MidiOutOpenByName("Device"));
    EXPECT_FALSE(driver.MidiInOpen(0));
    EXPECT_FALSE(driver.MidiOutOpen(0));
    EXPECT_TRUE(driver.IsMidiInOpen());
    EXPECT_EQ(takeTraces(), (juce::StringArray{"CZTRMidi::MidiInOpen() - Not found MIDI IN device.",
                                               "CZTRMidi::MidiInOpen() - Not found MIDI IN device.",
                                               "CZTRMidi::MidiOutOpen() - Not found MIDI OUT device.",
                                               "CZTRMidi::MidiInOpen() - MIDI IN already opened.",
                                               "CZTRMidi::MidiOutOpen() - MIDI OUT already opened."}));

    EXPECT_FALSE(driver.MidiInOpenByName("device")) << "names compare exactly";
    testing::internal::CaptureStdout();
    EXPECT_EQ(driver.GetMidiOutDeviceName(3), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Faild to midiOutGetDevCaps()\n");

    // A port that vanished cannot be opened.
    driver.MidiInClose();
    driver.MidiOutClose();
    service.removeDevice(device);
    EXPECT_FALSE(driver.MidiInOpenByName("Device"));
    service.addDevice(device);
}

TEST_F(Driver, SendsShortAndLongMessagesUnchanged)
{
    ASSERT_TRUE(driver.MidiOutOpen(0));
    EXPECT_TRUE(driver.SendShort(0xC0, 0x05, 0x00));
    EXPECT_TRUE(driver.Send(CZTRMidiMessage(0x90, 0x3C, 0x40)));
    const std::uint8_t sysex[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    EXPECT_TRUE(driver.Send(CZTRMidiMessage(sysex, sizeof(sysex))));
    service.waitUntilDelivered();
    EXPECT_EQ(device.getReceived(),
              (std::vector<std::uint8_t>{0xC0, 0x05, 0x90, 0x3C, 0x40, 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}));
}

TEST_F(Driver, NothingArrivesAfterTheInputIsClosed)
{
    // Keep the input busy while it closes; after MidiInClose returns, not one
    // more message may reach a listener.
    for (int round = 0; round < 20; ++round)
    {
        ASSERT_TRUE(driver.MidiInOpen(0));
        for (int i = 0; i < 50; ++i)
            device.send({0x90, 0x3C, 0x40, 0xF0, 0x01, 0x02, 0xF7}, {3});
        juce::Thread::sleep(round % 3);
        driver.MidiInClose();
        const int afterClose = listener.count();
        service.waitUntilDelivered();
        juce::Thread::sleep(5);
        EXPECT_EQ(listener.count(), afterClose) << "round " << round;
    }
}
