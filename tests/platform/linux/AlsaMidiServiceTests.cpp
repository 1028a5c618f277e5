// The Linux MIDI service over the ALSA sequencer.
#include "MidiTestSupport.h"
#include "TestSupport.h"
#include "platform/midi/CZTRAlsaEventCodec.h"
#include "platform/midi/CZTRAlsaMidiService.h"

TEST(AlsaMidiService, EventsAndBytesConvertBothWays)
{
    CZTRAlsaEventCodec codec;
    // Nineteen bytes in five messages: a note on of three, a system exclusive of ten, a program
    // change of two, a clock of one and a controller of three.
    const std::vector<std::uint8_t> bytes{0x90, 0x3C, 0x40, 0xF0, 0x42, 0x30, 0x00, 0x01, 0x62, 0x1C,
                                          0x0D, 0x00, 0xF7, 0xC3, 0x05, 0xF8, 0xB0, 0x07, 0x64};
    std::vector<std::uint8_t> roundTrip;
    std::vector<int> types;
    // Decoding has an object of its own, so the way back cannot lean on what the encoder
    // remembers.
    CZTRAlsaEventCodec decoder;
    codec.encode(bytes.data(), bytes.size(),
                 [&](snd_seq_event_t& event)
                 {
                     types.push_back(event.type);
                     const auto decoded = decoder.decode(event);
                     roundTrip.insert(roundTrip.end(), decoded.begin(), decoded.end());
                 });
    EXPECT_EQ(types, (std::vector<int>{SND_SEQ_EVENT_NOTEON, SND_SEQ_EVENT_SYSEX, SND_SEQ_EVENT_PGMCHANGE,
                                       SND_SEQ_EVENT_CLOCK, SND_SEQ_EVENT_CONTROLLER}));
    EXPECT_EQ(roundTrip, bytes);
}

TEST(AlsaMidiService, PortsAreFilteredAndNamedInAlsaOrder)
{
    using Port = CZTRAlsaMidiService::SequencerPort;
    // The first flag makes a port eligible as an input, the second as an output. Port 20:1 has
    // only the second, so it is missing from the three inputs but is the third of four outputs.
    // The System client is dropped in spite of its flag, and client 128 is dropped as the caller's
    // own.
    const std::vector<Port> all{
        {0, 1, "System", "Announce", true, false},        {14, 0, "Midi Through", "Midi Through Port-0", true, true},
        {20, 0, "USB MIDI", "MIDI 1", true, true},        {20, 1, "USB MIDI", "MIDI 2", false, true},
        {24, 0, "Other Interface", "MIDI 1", true, true}, {128, 0, "Pellix T9 Librarian", "Input", true, true},
    };
    const auto inputs = CZTRAlsaMidiService::selectPorts(all, 128, true);
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].client, 14);
    EXPECT_EQ(inputs[1].client, 20);
    EXPECT_EQ(inputs[2].client, 24);
    const auto outputs = CZTRAlsaMidiService::selectPorts(all, 128, false);
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_EQ(outputs[2].portName, "MIDI 2");

    EXPECT_EQ(CZTRAlsaMidiService::displayName(inputs[0], inputs), "Midi Through Port-0");
    // "MIDI 1" occurs under clients 20 and 24, so the client's name is put in front. "MIDI 2"
    // occurs once among the outputs and stands alone.
    EXPECT_EQ(CZTRAlsaMidiService::displayName(inputs[1], inputs), "USB MIDI: MIDI 1");
    EXPECT_EQ(CZTRAlsaMidiService::displayName(outputs[2], outputs), "MIDI 2");
}

TEST(AlsaMidiService, WithoutASequencerThereAreNoPortsAndNoNoise)
{
    if (juce::File("/dev/snd/seq").exists())
        GTEST_SKIP() << "this machine has a sequencer";

    // Capturing starts before the service is built, because the ALSA library can print its own
    // errors when a sequencer fails to open.
    testing::internal::CaptureStderr();
    CZTRAlsaMidiService service;
    EXPECT_TRUE(service.getInputPorts().empty());
    EXPECT_TRUE(service.getOutputPorts().empty());
    pellix_test::ScriptedDevice unused("x");
    struct Sink : CZTRMidiInputCallback
    {
        void midiBytesReceived(const std::uint8_t*, size_t) override {}
    } sink;
    EXPECT_EQ(service.openInput(0, sink), nullptr);
    EXPECT_EQ(service.openOutput(0), nullptr);

    CZTRMidi driver;
    EXPECT_EQ(driver.GetMidiInDeviceCount(), 0);
    EXPECT_FALSE(driver.MidiInOpen(0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
