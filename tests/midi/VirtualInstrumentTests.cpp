/*
 * Sends raw messages through the librarian's driver and checks both the decoded answers and what
 * the virtual instrument holds afterwards. In exchange() the driver carries a generated message
 * out, the answers reach the listener as text events, and the analyzer turns these back into
 * kinds, numbers and payloads. The listener's events pile up during a test, so new ones are found
 * by counting from the position before the send. Where no answer is expected, a test sends
 * directly and waits for delivery instead. Faults set on the instrument stay in force until they
 * are replaced. The parsing of faults from text is tested without an instrument.
 */
#include "InstrumentFixture.h"
#include "MidiTestSupport.h"
#include "TestSupport.h"
#include "product/midi/SysExMessages.h"
#include "product/midi/VirtualPellixT9.h"

using namespace x30417_midi;
using pellix_test::RecordingListener;

namespace
{
/** The librarian's driver connected to a virtual instrument. */
class VirtualInstrument : public pellix_test::InstrumentFixture
{
protected:
    void SetUp() override
    {
        InstrumentFixture::SetUp();
        // Registered after the base set-up and kept for the whole test, so its events cover the
        // complete traffic of the test.
        driver.AddListener(&listener);
    }

    /** Sends a message and returns the kinds of the next n messages that come back. */
    std::vector<AnalyzedInformation> exchange(const juce::MemoryBlock& message, int n)
    {
        // Read before sending: an answer may come in before the next line runs, and a count taken
        // then would already include it.
        const int before = listener.count();
        driver.Out(static_cast<int>(message.getSize()), static_cast<const std::uint8_t*>(message.getData()));
        std::vector<AnalyzedInformation> replies;
        // Here n counts events of any kind, not SysEx messages alone. If short messages come in
        // between, fewer than n replies are returned, so callers check the size or use at().
        const auto events = listener.waitForEvents(before + n);
        for (int i = before; i < events.size(); ++i)
        {
            if (! events[i].startsWith("sysex "))
                continue;
            juce::MemoryBlock bytes;
            // "sysex " is six characters long, and what follows is the message in hexadecimal.
            bytes.loadFromHexString(events[i].substring(6));
            replies.push_back(MidiMessageAnalyzer::analyze(static_cast<const std::uint8_t*>(bytes.getData()),
                                                           bytes.getSize(), pellixFamilyId));
        }
        return replies;
    }

    RecordingListener listener;
    // Channel 0 is the one the instrument answers on until a test calls setChannel().
    SysExGenerator generator{0, pellixFamilyId};
};
} // namespace

TEST_F(VirtualInstrument, AnswersTheProtocol)
{
    auto replies = exchange(generator.makeProgramDumpRequest(4), 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].kind, AnalyzedInformation::ProgramDump);
    EXPECT_EQ(replies[0].number, 4);
    // The payload is the decoded program of 80 bytes, not the longer form that travels over the
    // wire.
    EXPECT_EQ(replies[0].payload, juce::MemoryBlock(VirtualPellixT9::seedProgram(4).getBinary().data(), 80));

    x30417_data::ProgramData program;
    program.setName("Written");
    replies = exchange(generator.makeProgramDump(7, program), 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].kind, AnalyzedInformation::Ack);
    EXPECT_EQ(instrument.getProgram(7).getName(), "Written");

    replies = exchange(generator.makeCurrentProgramDump(program), 1);
    // at(0) throws when no reply came, so the test fails there instead of reading past the end of
    // the vector.
    EXPECT_EQ(replies.at(0).kind, AnalyzedInformation::Ack);
    EXPECT_EQ(instrument.getCurrentProgram().getName(), "Written");

    replies = exchange(generator.makeGlobalDumpRequest(), 1);
    ASSERT_EQ(replies.at(0).kind, AnalyzedInformation::GlobalDump);
    EXPECT_EQ(replies[0].payload, instrument.getGlobalData());

    replies = exchange(SysExGenerator::makeIdentityRequest(), 1);
    EXPECT_EQ(replies.at(0).kind, AnalyzedInformation::IdentityReply);
}

TEST_F(VirtualInstrument, KeepsACopyOfItsMemoryInAFileForWhoeverChecksIt)
{
    const pellix_test::TemporaryFolder folder;
    const auto file = folder / "memory.json";
    instrument.setMemoryFile(file);
    // Loads and parses the file anew on every call, so each expectation sees the state on disk at
    // that moment.
    const auto memory = [&file] { return juce::JSON::parse(file.loadFileAsString()); };
    ASSERT_EQ(memory()["programs"].size(), 14);
    // Slot names run from A1 to A7 for programs 0 to 6 and from B1 to B7 for 7 to 13.
    EXPECT_EQ(memory()["programs"][13]["slot"].toString(), "B7");
    EXPECT_EQ(memory()["programs"][13]["name"].toString(), VirtualPellixT9::seedProgram(13).getName());
    // Two hexadecimal digits per byte: 48 bytes of global data give 96 characters.
    EXPECT_EQ(memory()["globalData"].toString().length(), 2 * 48);

    // A program written over the wire is in the file once the instrument has answered.
    x30417_data::ProgramData program;
    program.setName("Written");
    ASSERT_EQ(exchange(generator.makeProgramDump(7, program), 1).size(), 1u);
    EXPECT_EQ(memory()["programs"][7]["name"].toString(), "Written");
    // Group size 0 leaves out the spaces between bytes, so 80 bytes appear as 160 digits in a row.
    EXPECT_EQ(memory()["programs"][7]["binary"].toString(),
              juce::String::toHexString(program.getBinary().data(), 80, 0));

    // An empty file ends the copying. The change made next stays in the instrument's memory, and
    // the file keeps its last contents.
    instrument.setMemoryFile({});
    instrument.setProgram(0, program);
    EXPECT_NE(memory()["programs"][0]["name"].toString(), "Written") << "no more writing";
}

TEST_F(VirtualInstrument, MisbehavesOnRequest)
{
    VirtualPellixT9::Faults faults;
    faults.refusedPrograms = {2};
    faults.interleaveClock = true;
    faults.chunkSizes = {7, 3};
    instrument.setFaults(faults);
    auto replies = exchange(generator.makeProgramDumpRequest(2), 1);
    EXPECT_EQ(replies.at(0).kind, AnalyzedInformation::Nak);
    // Waiting for 0 events returns what has been recorded so far. The position is -1 if no clock
    // byte came with the Nak, which is checked further down.
    const int clockBefore = listener.waitForEvents(0).joinIntoString("|").indexOf("short F8");
    // Clock bytes count as events too, so a wait for a single one could end at the first clock
    // byte, before the dump is there. exchange() drops the short messages, which leaves the dump
    // as the last reply.
    replies = exchange(generator.makeProgramDumpRequest(3), 11);
    ASSERT_FALSE(replies.empty());
    EXPECT_EQ(replies.back().kind, AnalyzedInformation::ProgramDump) << "clock bytes do not break the dump";
    EXPECT_EQ(clockBefore, -1);
    EXPECT_TRUE(listener.waitForEvents(0).contains("short F8"));

    faults = {};
    faults.shortDumps = true;
    instrument.setFaults(faults);
    replies = exchange(generator.makeProgramDumpRequest(3), 1);
    EXPECT_EQ(replies.at(0).kind, AnalyzedInformation::Broken);

    // Another channel: the instrument does not answer.
    instrument.setFaults({});
    // The generator still addresses channel 0, so the next request is meant for some other device.
    instrument.setChannel(5);
    const int before = listener.count();
    // The request is 10 bytes long. The temporary block lives until the end of this statement, so
    // its data stays valid during the call.
    driver.Out(10, static_cast<const std::uint8_t*>(generator.makeProgramDumpRequest(1).getData()));
    // Silence can be judged only once the request has been delivered; without this wait the count
    // would be unchanged simply because it was too early.
    service.waitUntilDelivered();
    EXPECT_EQ(listener.count(), before);
    EXPECT_EQ(exchange(SysExGenerator(5, pellixFamilyId).makeProgramDumpRequest(1), 1).at(0).kind,
              AnalyzedInformation::ProgramDump);

    // shortDumps is still set in this object from above, but the identity reply comes through
    // whole.
    faults.otherMaker = true;
    instrument.setFaults(faults);
    const auto identity = exchange(SysExGenerator::makeIdentityRequest(), 1);
    ASSERT_EQ(identity.at(0).kind, AnalyzedInformation::IdentityReply);
    // In an identity reply the byte at index 5 names the maker and the byte at index 2 the
    // channel, here the 5 set above.
    EXPECT_EQ(static_cast<const std::uint8_t*>(identity[0].payload.getData())[5], 0x41);
    EXPECT_EQ(static_cast<const std::uint8_t*>(identity[0].payload.getData())[2], 5);
}

TEST_F(VirtualInstrument, UnplugsItselfWhenTheChosenProgramIsAskedFor)
{
    VirtualPellixT9::Faults faults;
    faults.unplugAtProgram = 2;
    instrument.setFaults(faults);
    EXPECT_EQ(exchange(generator.makeProgramDumpRequest(1), 1).at(0).kind, AnalyzedInformation::ProgramDump);
    // Makes sure there was a port to lose; otherwise the empty lists below would prove nothing.
    ASSERT_EQ(service.getInputPorts().size(), 1u);

    const int before = listener.count();
    driver.Out(10, static_cast<const std::uint8_t*>(generator.makeProgramDumpRequest(2).getData()));
    service.waitUntilDelivered();
    EXPECT_EQ(listener.count(), before) << "no answer";
    EXPECT_TRUE(service.getInputPorts().empty());
    EXPECT_TRUE(service.getOutputPorts().empty());
    const auto program = generator.makeProgramDumpRequest(1);
    // Out() reports the missing device by returning false, so a sender can notice it without
    // waiting for an answer.
    EXPECT_FALSE(driver.Out(static_cast<int>(program.getSize()), static_cast<const std::uint8_t*>(program.getData())))
        << "nothing reaches it any more";
}

TEST_F(VirtualInstrument, StoresTheChosenProgramsWithOneByteChangedYetAcknowledgesThem)
{
    VirtualPellixT9::Faults faults;
    faults.alteredPrograms = {3, 5};
    instrument.setFaults(faults);
    // Copies the binary into a MemoryBlock, the type of a reply's payload, so that the two can be
    // compared directly.
    const auto bytesOf = [](const x30417_data::ProgramData& program)
    { return juce::MemoryBlock(program.getBinary().data(), x30417_data::programBinarySize); };

    // Each VCO1 value the list names, and one it does not, into altered and
    // untouched numbers alike.
    struct Case
    {
        int number;
        int vco1;
        // True where number is in alteredPrograms. The expectations below depend on it, so it has
        // to follow the fault list set above.
        bool altered;
    };
    for (const auto& c :
         {Case{3, 0, true}, Case{5, 5, true}, Case{5, 0xC2, true}, Case{4, 2, false}, Case{13, 3, false}})
    {
        SCOPED_TRACE(juce::String(c.number) + " " + juce::String(c.vco1));
        auto binary = bytesOf(VirtualPellixT9::seedProgram(9));
        // The elements of a MemoryBlock are char, hence the cast for values such as 0xC2 that lie
        // above 127.
        binary[x30417_data::ProgramData::vco1Offset] = static_cast<char>(c.vco1);
        x30417_data::ProgramData sent;
        sent.setBinary(binary);
        sent.setName("Sent " + std::to_string(c.number));
        // Taken anew for each case, because the instrument keeps the programs that earlier cases
        // wrote.
        std::vector<x30417_data::ProgramBinary> before;
        for (int slot = 0; slot < 14; ++slot)
            before.push_back(instrument.getProgram(slot).getBinary());

        instrument.clearWireLog();
        auto replies = exchange(generator.makeProgramDump(c.number, sent), 1);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].kind, AnalyzedInformation::Ack);
        EXPECT_EQ(instrument.getWireLog(), juce::StringArray("in: ProgramDump " + juce::String(c.number), "out: Ack"));

        const auto stored = instrument.getProgram(c.number);
        std::vector<int> changed;
        for (int i = 0; i < x30417_data::programBinarySize; ++i)
            if (stored.getBinary()[static_cast<size_t>(i)] != sent.getBinary()[static_cast<size_t>(i)])
                changed.push_back(i);
        // The comparison yields the positions that differ: exactly one for an altered program,
        // none for the others.
        EXPECT_EQ(changed, c.altered ? std::vector<int>{VirtualPellixT9::alteredByte} : std::vector<int>{});
        EXPECT_EQ(stored.getName(), sent.getName());
        if (c.altered)
        {
            // The lowest bit is flipped: 0 becomes 1, 5 becomes 4 and 0xC2 becomes 0xC3.
            EXPECT_EQ(stored.getBinary()[VirtualPellixT9::alteredByte], c.vco1 ^ 1);
            // Flipping the lowest bit swaps 0 with 1, 2 with 3 and 4 with 5, so a value below 6
            // stays below 6 and its text changes. For 0xC2 no such difference in the text is
            // expected.
            if (c.vco1 < 6)
            {
                EXPECT_NE(stored.getVco1Text(), sent.getVco1Text()) << "a difference the list shows";
            }
        }

        // A read-back returns what it holds, honestly encoded.
        replies = exchange(generator.makeProgramDumpRequest(c.number), 1);
        ASSERT_EQ(replies.size(), 1u);
        ASSERT_EQ(replies[0].kind, AnalyzedInformation::ProgramDump);
        EXPECT_EQ(replies[0].number, c.number);
        EXPECT_EQ(replies[0].payload, bytesOf(stored));
        // The Ack and the name look the same in either case, so reading the program back and
        // comparing it is what reveals the alteration.
        EXPECT_EQ(replies[0].payload != bytesOf(sent), c.altered);
        for (int slot = 0; slot < 14; ++slot)
            if (slot != c.number)
            {
                EXPECT_EQ(instrument.getProgram(slot).getBinary(), before[static_cast<size_t>(slot)])
                    << "no other program changes: " << slot;
            }
    }

    // The edit buffer takes what it is sent.
    const auto current = VirtualPellixT9::seedProgram(5);
    // Number 5 is on the altered list, yet its data is kept byte for byte here: a current program
    // dump is not addressed to a numbered slot.
    EXPECT_EQ(exchange(generator.makeCurrentProgramDump(current), 1).at(0).kind, AnalyzedInformation::Ack);
    EXPECT_EQ(instrument.getCurrentProgram().getBinary(), current.getBinary());
}

TEST_F(VirtualInstrument, PacedBothWaysItTakesTheTimeOfAMidiCable)
{
    VirtualPellixT9::Faults faults;
    faults.paced = true;
    instrument.setFaults(faults);
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto replies = exchange(generator.makeProgramDumpRequest(0), 1);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;
    ASSERT_EQ(replies.at(0).kind, AnalyzedInformation::ProgramDump);
    // 102 / 3.125 is 32.64 ms, and 1 ms is allowed for the clock, so the bound is 31.64 ms. There
    // is no upper bound, since a busy machine may take longer.
    EXPECT_GE(elapsed, 102.0 / 3.125 - 1.0) << "102 bytes at 3125 bytes a second";

    // What the librarian sends is paced too, one message after the other: 14
    // dumps sent at once reach the instrument one cable time apart, so the
    // last Ack comes no sooner than all 14 dumps and that Ack need.
    EXPECT_TRUE(instrument.receivesAtCableSpeed());
    instrument.clearWireLog();
    const auto sendStarted = juce::Time::getMillisecondCounterHiRes();
    const int before = listener.count();
    for (int slot = 0; slot < 14; ++slot)
    {
        // 13 - slot is never equal to slot, so each slot is sent a program other than its own
        // seed. A dump that went missing would show in the comparison below.
        const auto dump = generator.makeProgramDump(slot, VirtualPellixT9::seedProgram(13 - slot));
        driver.Out(static_cast<int>(dump.getSize()), static_cast<const std::uint8_t*>(dump.getData()));
    }
    service.waitUntilDelivered();
    const auto sendElapsed = juce::Time::getMillisecondCounterHiRes() - sendStarted;
    // One Ack per dump and nothing beyond that: the list must hold exactly 14 new events.
    EXPECT_EQ(listener.waitForEvents(before + 14).size(), before + 14);
    // 14 dumps of 102 bytes and an Ack of 8 make 1436 bytes, or 459.52 ms. The other Acks are not
    // added, since they travel the opposite way while further dumps are still arriving.
    EXPECT_GE(sendElapsed, (14 * 102 + 8) / 3.125 - 1.0);
    const auto wire = instrument.getWireLog();
    ASSERT_EQ(wire.size(), 28);
    for (int slot = 0; slot < 14; ++slot)
    {
        // Each dump is logged together with its Ack, so the entries for a slot stand at 2 * slot
        // and 2 * slot + 1; for slot 3 these are 6 and 7.
        EXPECT_EQ(wire[2 * slot], "in: ProgramDump " + juce::String(slot)) << "in order";
        EXPECT_EQ(wire[2 * slot + 1], "out: Ack");
        EXPECT_EQ(instrument.getProgram(slot).getBinary(), VirtualPellixT9::seedProgram(13 - slot).getBinary());
    }

    const auto ports = service.getInputPorts();
    EXPECT_EQ(ports.at(0).manufacturerId, 55);
    EXPECT_EQ(ports.at(0).productId, 5);
    EXPECT_EQ(service.getOutputPorts().at(0).productId, 6);
}

TEST(VirtualInstrumentFaults, AreReadFromTheEnvironmentsText)
{
    // Commas separate the entries and colons the numbers within one. Spaces around an entry are
    // ignored, as the first one shows.
    const auto faults = VirtualPellixT9::parseFaults(" refuse=3:5 , delay=200,chunks=3:7,silent,short-dumps,clock,"
                                                     "other-maker,twice,paced,stray,unplug=4,alter=5:13:5");
    ASSERT_TRUE(faults.has_value());
    EXPECT_EQ(faults->refusedPrograms, (std::set<int>{3, 5}));
    EXPECT_EQ(faults->replyDelayMs, 200);
    EXPECT_EQ(faults->chunkSizes, (std::vector<size_t>{3, 7}));
    EXPECT_EQ(faults->unplugAtProgram, 4);
    EXPECT_EQ(faults->alteredPrograms, (std::set<int>{5, 13}));
    EXPECT_TRUE(faults->silent && faults->shortDumps && faults->interleaveClock && faults->otherMaker &&
                faults->answerTwice && faults->paced && faults->strayDumps);

    const auto none = VirtualPellixT9::parseFaults("");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->refusedPrograms.empty());
    EXPECT_FALSE(none->silent);
    // Program numbers start at 0, so -1 stands for no unplugging.
    EXPECT_EQ(none->unplugAtProgram, -1);
    EXPECT_TRUE(none->alteredPrograms.empty());

    // One bad entry makes the whole text invalid. The cases cover unknown words, missing or
    // surplus values, program numbers outside 0 to 13, a chunk size of 0, a delay too large for a
    // 32-bit int and a wrong separator.
    for (const char* wrong : {"loud", "refuse", "refuse=14", "refuse=-1", "refuse=3:x", "delay=1:2", "chunks=0",
                              "silent=1", "delay=99999999999", "unplug=2:3", "unplug=14", "unplug", "alter",
                              "alter=", "alter=14", "alter=3:-1", "alter=3:x", "alter=3;5"})
        EXPECT_FALSE(VirtualPellixT9::parseFaults(wrong).has_value()) << wrong;
}
