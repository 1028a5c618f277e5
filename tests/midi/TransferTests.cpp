/*
 * Runs the receive, write and transmit processes against a virtual instrument through the real
 * driver and its receive thread. A test sets the instrument's faults, builds a process from
 * context() and runs it, either directly or on a MidiCommunicationThread when it has to interfere
 * from outside. It then compares the result code, the texts shown, the programs on both sides and
 * the wire log, which records each exchange in order. The last two tests check the failure texts
 * and the reply queue without an instrument. Texts come from a shared resource table, so tests
 * that compare them load the language they need first.
 */
#include "InstrumentFixture.h"
#include "MidiTestSupport.h"
#include "platform/CZTRResource.h"
#include "product/midi/AsyncCurrentProgramTransmitter.h"
#include "product/midi/TransferProcesses.h"
#include "product/midi/VirtualPellixT9.h"

#include <mutex>
#include <set>

using namespace x30417_midi;

namespace
{
/** The librarian's driver, receive thread and all, talking to a virtual
    instrument that delivers its replies in chunks. */
class Transfer : public pellix_test::InstrumentFixture
{
protected:
    // The faults are set before the base class plugs in the instrument and opens the ports, so
    // that even the first reply is chunked.
    void SetUp() override
    {
        CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
        setFaults({});
        InstrumentFixture::SetUp();
    }

    // The base class closes the ports first, so no input is being delivered any more when the
    // singletons are deleted.
    void TearDown() override
    {
        InstrumentFixture::TearDown();
        juce::DeletedAtShutdown::deleteAll();
    }

    // Replaces the whole set of faults rather than adding to it. Unless a test chooses its own
    // chunk sizes, replies are split into chunks, so even setFaults({}) makes the driver put
    // messages together again.
    void setFaults(VirtualPellixT9::Faults faults)
    {
        if (faults.chunkSizes.empty())
            faults.chunkSizes = {17, 5};
        instrument.setFaults(faults);
    }

    CommunicationContext context() { return {&driver, pellixFamilyId, instrument.describeOutput().name}; }

    // Builds the wire log expected when the first programs are received without trouble. For 2
    // that is six lines: the identity exchange, then a request and a dump each for programs 0 and
    // 1.
    static juce::StringArray receiveLibraryWire(int programs)
    {
        juce::StringArray wire{"in: IdentityRequest", "out: IdentityReply"};
        for (int p = 0; p < programs; ++p)
            wire.addArray({"in: ProgramDumpRequest " + juce::String(p), "out: ProgramDump " + juce::String(p)});
        return wire;
    }
};

x30417_data::LibraryData libraryWithMetadata(const juce::String& prefix)
{
    x30417_data::LibraryData library;
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
    {
        library.getProgram(slot).setName((prefix + juce::String(slot)).toStdString());
        // A receive is expected to clear these two fields, which can be seen only if they were
        // filled before.
        library.getProgram(slot).getInformation().setProgrammer("Someone");
        library.getProgram(slot).getInformation().setComment("Comment");
    }
    return library;
}
} // namespace

TEST_F(Transfer, ReceiveLibraryTakesEveryProgramInOrder)
{
    auto target = libraryWithMetadata("Old ");
    ReceiveLibraryProcess process(context(), target);
    EXPECT_EQ(process.run(), NoError);
    EXPECT_EQ(instrument.getWireLog(), receiveLibraryWire(14));
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
    {
        EXPECT_EQ(target.getProgram(slot).getBinary(), instrument.getProgram(slot).getBinary()) << slot;
        EXPECT_TRUE(target.getProgram(slot).getInformation().getProgrammer().isEmpty());
        EXPECT_TRUE(target.getProgram(slot).getInformation().getComment().isEmpty());
    }
    EXPECT_EQ(process.getProgress(), 1.0f);
    EXPECT_EQ(process.getStatusText(), "Receiving all program data from the Pellix T9...");
    // A successful receive needs no confirmation, so its window may close by itself.
    EXPECT_TRUE(process.shouldCloseAutomatically(NoError));
    EXPECT_EQ(process.getTitle(), "Receive Library Data");
}

TEST_F(Transfer, ARefusalStopsTheReceiveAtThatProgram)
{
    VirtualPellixT9::Faults faults;
    faults.refusedPrograms = {2};
    // Clock bytes mixed into the replies must neither break a dump nor count as an answer.
    faults.interleaveClock = true;
    setFaults(faults);

    auto target = libraryWithMetadata("Old ");
    ReceiveLibraryProcess process(context(), target);
    EXPECT_EQ(process.run(), ErrorReceiveNakOnReceive);
    // Programs 0 and 1 are complete and stay in the target. The refused slot 2 keeps its old name,
    // so a failed receive leaves a mixture of new and old programs.
    auto wire = receiveLibraryWire(2);
    wire.addArray({"in: ProgramDumpRequest 2", "out: Nak"});
    EXPECT_EQ(instrument.getWireLog(), wire) << "no further request after the refusal";
    EXPECT_EQ(target.getProgram(1).getBinary(), instrument.getProgram(1).getBinary());
    EXPECT_EQ(target.getProgram(2).getName(), "Old 2");
    EXPECT_EQ(process.getStatusText(), "Failed to communicate with the Pellix T9.");
    EXPECT_EQ(process.getDetailText(), "The Pellix T9 refused A3.");
}

TEST_F(Transfer, SilenceAndStrangersEndTheInquiry)
{
    VirtualPellixT9::Faults faults;
    faults.silent = true;
    setFaults(faults);
    x30417_data::LibraryData target;
    ReceiveLibraryProcess silent(context(), target);
    const auto started = juce::Time::getMillisecondCounter();
    EXPECT_EQ(silent.run(), ErrorTimeout);
    // Only the lower limit is checked, as a busy machine may take longer. The unsigned subtraction
    // stays right even if the millisecond counter wraps around in between.
    EXPECT_GE(juce::Time::getMillisecondCounter() - started, 3000u);
    EXPECT_EQ(silent.getStatusText(), "Timeout.");
    EXPECT_EQ(silent.getDetailText(), "Please check the MIDI port settings in the Librarian.");

    // Clears the silence of the first half, so that this time the instrument answers, but as
    // another maker's device.
    faults = {};
    faults.otherMaker = true;
    setFaults(faults);
    instrument.clearWireLog();
    WriteLibraryProcess stranger(context(), target);
    EXPECT_EQ(stranger.run(), ErrorTargetDevice);
    EXPECT_EQ(stranger.getStatusText(), "The connected MIDI device is not a Pellix T9.");
    EXPECT_EQ(stranger.getDetailText(), "Please check the MIDI port settings. ");
    // The process must stop at the identity reply: not a single dump may go to a device that is
    // not a Pellix T9.
    EXPECT_EQ(instrument.getWireLog(), (juce::StringArray{"in: IdentityRequest", "out: IdentityReply"}));
}

TEST_F(Transfer, CancelEndsAReceiveAfterTheProgramInProgress)
{
    VirtualPellixT9::Faults faults;
    // The delay leaves time to cancel between two replies.
    faults.replyDelayMs = 40;
    setFaults(faults);
    x30417_data::LibraryData target;
    ReceiveLibraryProcess process(context(), target);
    midi::MidiCommunicationThread thread(process);
    thread.startThread();
    while (instrument.getWireLog().size() < 4) // the first program dump is on its way
        juce::Thread::sleep(1);
    thread.signalThreadShouldExit();
    thread.waitForThreadToExit(-1);

    EXPECT_EQ(thread.getResult(), Canceled);
    EXPECT_EQ(process.getStatusText(), "Canceled.");
    // Four lines were logged before the cancel, and each further program adds two. Fewer than 8
    // means that at most one more program was completed, far from the 30 lines of a full receive.
    EXPECT_LT(instrument.getWireLog().size(), 8);
}

TEST_F(Transfer, SelectedProgramsAreAskedForInListOrder)
{
    x30417_data::LibraryData target;
    ReceiveSelectedProgramProcess receive(context(), {3, 7}, target);
    EXPECT_EQ(receive.run(), NoError);
    EXPECT_EQ(instrument.getWireLog(),
              (juce::StringArray{"in: IdentityRequest", "out: IdentityReply", "in: ProgramDumpRequest 3",
                                 "out: ProgramDump 3", "in: ProgramDumpRequest 7", "out: ProgramDump 7"}));
    EXPECT_EQ(target.getProgram(7).getBinary(), instrument.getProgram(7).getBinary());
    // A slot that was not asked for keeps the name of a freshly made program.
    EXPECT_EQ(target.getProgram(0).getName(), "init");
    EXPECT_FLOAT_EQ(receive.getProgress(), 1.0f);

    instrument.clearWireLog();
    auto source = libraryWithMetadata("New ");
    WriteSelectedProgramProcess write(context(), {9}, source);
    EXPECT_EQ(write.run(), NoError);
    EXPECT_EQ(instrument.getProgram(9).getName(), "New 9");
    // The neighbour of slot 9 must be untouched.
    EXPECT_EQ(instrument.getProgram(8).getName(), "Virtual B2");
}

TEST_F(Transfer, SendingTheLibraryWritesEveryProgramAndTheGlobalDataBack)
{
    const auto globalBefore = instrument.getGlobalData();
    auto source = libraryWithMetadata("Sent ");
    WriteLibraryProcess process(context(), source);
    EXPECT_EQ(process.run(), NoError);

    juce::StringArray wire{"in: IdentityRequest", "out: IdentityReply"};
    for (int p = 0; p < 14; ++p)
        wire.addArray({"in: ProgramDump " + juce::String(p), "out: Ack"});
    // After the 14 acknowledged dumps the global data is requested and the same data is sent back,
    // which is why it must equal globalBefore at the end.
    wire.addArray({"in: GlobalDumpRequest", "out: GlobalDump", "in: GlobalDump", "out: Ack"});
    EXPECT_EQ(instrument.getWireLog(), wire);
    for (int slot = 0; slot < 14; ++slot)
        EXPECT_EQ(instrument.getProgram(slot).getBinary(), source.getProgram(slot).getBinary());
    EXPECT_EQ(instrument.getGlobalData(), globalBefore);
}

TEST_F(Transfer, ARefusedProgramStopsTheSendBeforeTheGlobalData)
{
    VirtualPellixT9::Faults faults;
    faults.refusedPrograms = {5};
    setFaults(faults);
    auto source = libraryWithMetadata("Sent ");
    WriteLibraryProcess process(context(), source);
    EXPECT_EQ(process.run(), ErrorReceiveNakOnWrite);
    EXPECT_EQ(process.getStatusText(), "Error occurred while writing data.");
    EXPECT_EQ(process.getDetailText(), "The Pellix T9 refused A6.\nPlease check that all MIDI dumps have finished.");
    // The send ends at slot 5, which is A6. Slots 0 to 4 are already overwritten and are not
    // restored, while the later ones keep what they held.
    EXPECT_FALSE(instrument.getWireLog().contains("in: GlobalDumpRequest"));
    EXPECT_EQ(instrument.getProgram(4).getName(), "Sent 4");
    EXPECT_EQ(instrument.getProgram(6).getName(), "Virtual A7");
}

TEST_F(Transfer, ABrokenDumpIsReportedAsSuch)
{
    VirtualPellixT9::Faults faults;
    // The dump does arrive, so the result has to be a broken message and not a timeout.
    faults.shortDumps = true;
    setFaults(faults);
    x30417_data::LibraryData target;
    ReceiveSelectedProgramProcess process(context(), {0}, target);
    EXPECT_EQ(process.run(), ErrorMessageBroken);
    EXPECT_EQ(process.getStatusText(), "Received MIDI message is broken.");
}

TEST_F(Transfer, TheNewestCurrentProgramWinsAgainstASlowInstrument)
{
    VirtualPellixT9::Faults faults;
    // Long enough for choices 2 to 5 to be requested while the first transmission still waits for
    // its identity reply.
    faults.replyDelayMs = 150;
    setFaults(faults);

    AsyncCurrentProgramTransmitter transmitter;
    for (int i = 1; i <= 5; ++i)
    {
        x30417_data::ProgramData program;
        program.setName(("Choice " + juce::String(i)).toStdString());
        transmitter.request(program, context());
        // The first transmission is under way before the next choices come.
        while (i == 1 && instrument.getWireLog().isEmpty())
            juce::Thread::sleep(1);
    }
    // Two transmissions of two exchanges each, every reply 150 ms late.
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    // Both conditions are needed: the count alone could be reached with the thread still running,
    // and the thread could be found idle before the second transmission is counted. The deadline
    // keeps a fault from hanging the test.
    while ((transmitter.isRunning() || transmitter.getTransmissionCount() < 2) &&
           juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep(10);

    // Each new request replaces the one still waiting, so 2, 3 and 4 are never sent. Choice 1 was
    // already under way and is completed, then 5 follows.
    EXPECT_EQ(transmitter.getTransmissionCount(), 2);
    EXPECT_EQ(instrument.getCurrentProgram().getName(), "Choice 5");
    EXPECT_EQ(instrument.getWireLog(),
              (juce::StringArray{"in: IdentityRequest", "out: IdentityReply", "in: CurrentProgramDump Choice 1",
                                 "out: Ack", "in: IdentityRequest", "out: IdentityReply",
                                 "in: CurrentProgramDump Choice 5", "out: Ack"}));
}

TEST_F(Transfer, ARequestWhileTheTransmitterEndsIsNotLost)
{
    AsyncCurrentProgramTransmitter transmitter;
    for (int round = 0; round < 30; ++round)
    {
        x30417_data::ProgramData program;
        program.setName(("Round " + juce::String(round)).toStdString());
        transmitter.request(program, context());
        // The pause goes through 0, 1, 2 and 3 ms, so that requests meet the thread at different
        // points of its work.
        juce::Thread::sleep(round % 4); // sometimes just as the thread finds nothing more to do
    }
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (transmitter.isRunning() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep(5);
    // How many rounds were merged depends on timing, so just the last one is checked: it has to
    // arrive in any case.
    EXPECT_EQ(instrument.getCurrentProgram().getName(), "Round 29");
}

TEST_F(Transfer, BackgroundTransmissionsPostNothingToTheMessageThread)
{
    // The message thread dispatches while transmissions come and go on the
    // transmitter's thread: a change they posted could be handled after their
    // process had gone (the sanitizer runs catch that).
    AsyncCurrentProgramTransmitter transmitter;
    for (int round = 0; round < 40; ++round)
    {
        x30417_data::ProgramData program;
        program.setName(("Round " + juce::String(round)).toStdString());
        transmitter.request(program, context());
        // Dispatching here gives a wrongly posted change the chance to be handled while processes
        // come and go.
        juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
    }
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    while (transmitter.isRunning() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    EXPECT_EQ(instrument.getCurrentProgram().getName(), "Round 39");

    struct Watcher : midi::MidiCommunicationProcessObserver
    {
        int updates = 0;
        void processUpdated() override { ++updates; }
    } watcher;
    // This process is never run. It is changed by hand to show that the quiet setting holds back
    // the notifications but not the values, which can still be read.
    TransmitCurrentProgramProcess quiet(context(), x30417_data::ProgramData());
    quiet.addListener(&watcher);
    quiet.keepChangesQuiet();
    quiet.setStatusText("Sending");
    quiet.setProgress(0.5f);
    // A notification that had been posted would be delivered here, so a count of 0 afterwards
    // means that there was none.
    pellix_test::drainMessageQueue();
    EXPECT_EQ(watcher.updates, 0);
    EXPECT_EQ(quiet.getStatusText(), "Sending");
    quiet.removeListener(&watcher);
}

TEST_F(Transfer, AnInstrumentThatAnswersTwiceOrUnaskedStillFillsEverySlotRightly)
{
    // The first element spells out std::pair, and the two others take their type from it.
    for (const auto& [twice, stray] : {std::pair{true, false}, {false, true}, {true, true}})
    {
        SCOPED_TRACE(juce::String("twice ") + (twice ? "on" : "off") + ", stray dumps " + (stray ? "on" : "off"));
        VirtualPellixT9::Faults faults;
        faults.answerTwice = twice;
        faults.strayDumps = stray;
        setFaults(faults);

        auto target = libraryWithMetadata("Old ");
        ReceiveLibraryProcess receive(context(), target);
        EXPECT_EQ(receive.run(), NoError);
        // A surplus dump can arrive while another program is awaited. Comparing every slot shows
        // whether one was stored in the wrong place.
        for (int slot = 0; slot < x30417_data::slotCount; ++slot)
            EXPECT_EQ(target.getProgram(slot).getBinary(), instrument.getProgram(slot).getBinary()) << slot;

        // The rounds send "Twice", "Stray" and "Twice" names in turn. Each differs from what the
        // round before left on the instrument, so a write without effect would be noticed.
        const auto source = libraryWithMetadata(twice ? "Twice " : "Stray ");
        WriteLibraryProcess write(context(), source);
        EXPECT_EQ(write.run(), NoError);
        for (int slot = 0; slot < x30417_data::slotCount; ++slot)
            EXPECT_EQ(instrument.getProgram(slot).getBinary(), source.getProgram(slot).getBinary()) << slot;
    }
}

TEST_F(Transfer, AnInstrumentUnpluggedDuringATransferEndsItWithATimeout)
{
    VirtualPellixT9::Faults faults;
    // Leaves some milliseconds between a request and its reply, in which the cable can be pulled.
    faults.replyDelayMs = 10;
    setFaults(faults);

    // Unplugged once the request for program 3 has arrived.
    const auto unplugWhenProgramThreeIsAsked = [this](const juce::String& request)
    {
        // Watches the log from the test's thread while the process runs on its own.
        // StringArray::contains compares whole lines, so "in: ProgramDump 3" does not match the
        // request for program 3.
        while (! instrument.getWireLog().contains(request))
            juce::Thread::sleep(1);
        service.removeDevice(instrument);
    };

    auto target = libraryWithMetadata("Old ");
    ReceiveLibraryProcess receive(context(), target);
    midi::MidiCommunicationThread receiving(receive);
    receiving.startThread();
    unplugWhenProgramThreeIsAsked("in: ProgramDumpRequest 3");
    receiving.waitForThreadToExit(-1);
    EXPECT_EQ(receiving.getResult(), ErrorTimeout);
    EXPECT_EQ(receive.getStatusText(), "Timeout.");
    EXPECT_EQ(receive.getDetailText(),
              "The Pellix T9 was disconnected at A4.\nPlease check the MIDI port settings in the Librarian.");
    // Slot 2 was finished before the unplugging and slot 4 was never reached. Slot 3, shown as A4,
    // is the one in progress and is named in the text.
    EXPECT_EQ(target.getProgram(2).getBinary(), instrument.getProgram(2).getBinary());
    EXPECT_EQ(target.getProgram(4).getName(), "Old 4");

    // Plugged in again: a send, unplugged half-way.
    service.addDevice(instrument);
    // The driver refuses to open a port while one is open, so both are closed before they are
    // opened on the device that has come back.
    driver.MidiInClose();
    driver.MidiOutClose();
    ASSERT_TRUE(driver.MidiInOpen(0));
    ASSERT_TRUE(driver.MidiOutOpen(0));
    instrument.clearWireLog();
    const auto source = libraryWithMetadata("Sent ");
    WriteLibraryProcess write(context(), source);
    midi::MidiCommunicationThread writing(write);
    writing.startThread();
    unplugWhenProgramThreeIsAsked("in: ProgramDump 3");
    writing.waitForThreadToExit(-1);
    EXPECT_EQ(writing.getResult(), ErrorTimeout);
    EXPECT_TRUE(write.getDetailText().startsWith("The Pellix T9 was disconnected at A4.\n")) << write.getDetailText();
    // The dump for slot 3 had already reached the instrument's log, so the slots on either side of
    // it are compared instead.
    EXPECT_EQ(instrument.getProgram(2).getName(), "Sent 2");
    EXPECT_EQ(instrument.getProgram(4).getName(), "Virtual A5");
}

namespace
{
/** The progress a process shows at each message it sends (the identity
    request, then one request per program). The driver's tap runs on the
    sending thread, so each value is the one the bar showed while that
    request was out. */
class ProgressAtEachRequest : public CZTRMidiTap
{
public:
    // Starts recording for a process, or stops with nullptr. The steps are cleared only at a
    // start, so they can still be read after stopping. The lock also waits for a callback in
    // progress: once watch(nullptr) returns, the old process is no longer touched and may be
    // destroyed.
    void watch(const midi::MidiCommunicationProcess* process)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (process != nullptr)
            steps.clear();
        watched = process;
    }
    std::vector<int> fourteenths()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return steps;
    }
    void midiMessage(Direction direction, int, const std::uint8_t*, size_t) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Rounding removes the small error of the float, so that 3/14 times 14 gives exactly 3.
        // Replies from the instrument are passed over, as are messages sent while nothing is
        // watched.
        if (direction == Direction::sent && watched != nullptr)
            steps.push_back(juce::roundToInt(watched->getProgress() * 14.0f));
    }

private:
    std::mutex mutex;
    // Not owned; it has to be reset before the process it points to goes out of scope.
    const midi::MidiCommunicationProcess* watched = nullptr;
    std::vector<int> steps;
};
} // namespace

TEST_F(Transfer, TheReceiveBarMovesAfterEveryProgramUntilItEnds)
{
    static ProgressAtEachRequest tap; // a tap lives for the rest of the process
    CZTRMidi::setTap(&tap);
    struct Case
    {
        const char* what;
        std::set<int> refused;
        // The program at which the instrument unplugs itself, or -1 for a case without unplugging.
        int unplugAt;
        int result;
        std::vector<int> steps; ///< in 14ths: at the identity request, then at each program's request
        // The progress after the end, also in 14ths; a failed receive stays where it stopped.
        int last;
        const char* failure;
    };
    // Progress counts finished programs. When A3 is refused, the bar shows 0 at the identity
    // request, 0, 1 and 2 at the requests for slots 0 to 2, and stays at 2. A full receive has 15
    // requests, the last one at 13, and reaches 14 only after its dump.
    const Case cases[] = {
        {"all received", {}, -1, NoError, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 14, ""},
        {"refused at A3", {2}, -1, ErrorReceiveNakOnReceive, {0, 0, 1, 2}, 2, "The Pellix T9 refused A3."},
        {"refused at A1", {0}, -1, ErrorReceiveNakOnReceive, {0, 0}, 0, "The Pellix T9 refused A1."},
        {"unplugged at B1",
         {},
         7,
         ErrorTimeout,
         {0, 0, 1, 2, 3, 4, 5, 6, 7},
         7,
         "The Pellix T9 was disconnected at B1."},
    };
    for (const auto& c : cases)
    {
        // Removing before adding gives each case one plugged-in instrument, however the case
        // before it ended.
        service.removeDevice(instrument);
        service.addDevice(instrument); // plugged in again after the case before
        driver.MidiInClose();
        driver.MidiOutClose();
        ASSERT_TRUE(driver.MidiInOpen(0));
        ASSERT_TRUE(driver.MidiOutOpen(0));
        VirtualPellixT9::Faults faults;
        faults.refusedPrograms = c.refused;
        faults.unplugAtProgram = c.unplugAt;
        setFaults(faults);

        x30417_data::LibraryData target;
        ReceiveLibraryProcess process(context(), target);
        tap.watch(&process);
        EXPECT_EQ(process.run(), c.result) << c.what;
        // Recording stops before the steps are read and before the process is destroyed at the end
        // of this round.
        tap.watch(nullptr);
        EXPECT_EQ(tap.fourteenths(), c.steps) << c.what;
        EXPECT_EQ(juce::roundToInt(process.getProgress() * 14.0f), c.last) << c.what;
        // Only the first line is compared, since a disconnection adds a second one about the port
        // settings.
        EXPECT_EQ(process.getDetailText().upToFirstOccurrenceOf("\n", false, false), c.failure) << c.what;
    }
    CZTRMidi::setTap(nullptr);
}

TEST(TransferFailure, TheLineSaysWhereAndHow)
{
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
    struct Case
    {
        int result;
        int slot;
        bool gone;
        const char* english;
    };
    // Slot -1 stands for a failure before any program was in progress. A timeout there gives a
    // line only if the device is gone, and a cancel gives none even with a slot.
    const Case cases[] = {
        {ErrorReceiveNakOnReceive, 2, false, "The Pellix T9 refused A3."},
        {ErrorReceiveNakOnWrite, 13, false, "The Pellix T9 refused B7."},
        {ErrorReceiveWriteError, 7, false, "The Pellix T9 refused B1."},
        {ErrorTimeout, 3, false, "No answer for A4."},
        {ErrorTimeout, 3, true, "The Pellix T9 was disconnected at A4."},
        {ErrorTimeout, -1, true, "The Pellix T9 was disconnected."},
        {ErrorMessageBroken, 0, false, "A broken message arrived for A1."},
        {ErrorTimeout, -1, false, ""}, // the identity request: the result's own texts say it all
        {ErrorTargetDevice, -1, false, ""},
        {Canceled, 4, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getFailureText(c.result, c.slot, c.gone), c.english) << c.result << " at " << c.slot;

    CZTRResource::getInstance()->loadTable(CZTRResource::Table::Japanese);
    // The Japanese texts need only be present or empty in the same cases as the English ones; a
    // single one is compared in full below.
    for (const auto& c : cases)
        EXPECT_EQ(getFailureText(c.result, c.slot, c.gone).isEmpty(), juce::String(c.english).isEmpty())
            << "Japanese " << c.result << " at " << c.slot;
    EXPECT_EQ(getFailureText(ErrorTimeout, 3, false), juce::String::fromUTF8("A4 の応答がありません。"));
}

TEST(ReplyQueue, AFloodPushesTheOldestOutAndKeepsTheNewest)
{
    midi::MidiMessageQueue queue;
    for (int i = 0; i < 1000; ++i)
    {
        // Data bytes in a SysEx message have 7 bits, so the number is split: 300 becomes 44 and 2,
        // and 44 + 128 * 2 is 300 again. The highest, 999, still fits with an upper part of 7.
        const std::uint8_t bytes[] = {0xF0, static_cast<std::uint8_t>(i & 0x7F), static_cast<std::uint8_t>(i >> 7),
                                      0xF7};
        queue.push(CZTRMidiMessage(bytes, sizeof bytes));
    }
    EXPECT_EQ(queue.count(), static_cast<int>(midi::MidiMessageQueue::capacity));
    const auto oldest = queue.pop();
    // The next check reads through the optional, so an empty one has to end the test here.
    ASSERT_TRUE(oldest.has_value());
    // With numbers 0 to 999 pushed, the survivors are the last ones up to the capacity. If that
    // were 100, the oldest left would be 900.
    EXPECT_EQ(oldest->GetData()[1] + 128 * oldest->GetData()[2],
              1000 - static_cast<int>(midi::MidiMessageQueue::capacity));
    queue.clear();
    EXPECT_EQ(queue.count(), 0);
}
