/*
 * Runs the librarian's transfers against a virtual instrument, so that a command's data passes
 * through the device manager and the virtual ports and back into the library. The command tests
 * compare program names on both sides and look at the undo history; the dialog test wraps single
 * processes in a visible window and pumps the message loop until each state appears. The virtual
 * service has to be installed before the singletons are created and is taken out only after the
 * base class has torn down.
 */
#include "TestSupport.h"
#include "application/ApplicationUndoManager.h"
#include "midi/MidiCommunicationDialog.h"
#include "midi/MidiDeviceManager.h"
#include "platform/CZTRResource.h"
#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/application/CurrentLanguageModel.h"
#include "product/application/StartupSingletons.h"
#include "product/data/DataCenter.h"
#include "product/midi/MidiCommands.h"
#include "product/midi/MidiCommunicationManager.h"
#include "product/midi/TransferProcesses.h"
#include "product/midi/VirtualPellixT9.h"
#include "product/preferences/PreferencesData.h"
#include "product/ui/InterfaceFonts.h"
#include "ui/SelectedProgramStatus.h"

#include <cstdlib>

using namespace x30417_midi;

namespace
{
/** The librarian's singletons with a virtual instrument on the only port pair,
    chosen by name. */
class MidiCommands : public pellix_test::SingletonTest
{
protected:
    // The order counts: the virtual service and the language come first, because the singletons
    // created afterwards may look for ports and texts as they start.
    void SetUp() override
    {
        SingletonTest::SetUp();
        service.addDevice(instrument);
        CZTRMidiService::install(&service);
        CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
        x30417_application::CurrentLanguageModel::getInstance()->detectLanguage();
        x30417_ui::chooseInterfaceFonts();
        x30417_ui::registerNamedFonts();
        x30417_application::createSingletonsInStartupOrder();
        auto& devices = *midi::MidiDeviceManager::getInstance();
        devices.setFamilyId(pellixFamilyId);
        devices.setMemberId(pellixMemberId);
        // Automatic search is off so that the ports named next stay chosen; the last part of the
        // dialog test turns it on again.
        devices.setAutoScan(false);
        devices.setMidiInPortName(instrument.getPortName());
        devices.setMidiOutPortName(instrument.getPortName());
        // "Mine" marks the library's programs and "Virtual" the instrument's, so a name alone
        // tells which side a program came from.
        for (int slot = 0; slot < 14; ++slot)
            library().getProgram(slot).setName(("Mine " + juce::String(slot)).toStdString());
    }

    void TearDown() override
    {
        // A test may have set a runner that lived on its own stack and is gone by now, so the
        // pointer is dropped before anything else.
        MidiCommunicationManager::setProcessRunner(nullptr);
        SingletonTest::TearDown();
        // The service is a member of the fixture and still exists here; uninstalling it last keeps
        // it available during the base class's teardown.
        CZTRMidiService::install(nullptr);
    }

    static x30417_data::LibraryData& library() { return x30417_data::DataCenter::getInstance()->getLibrary(); }
    static juce::UndoManager& undo() { return *application::ApplicationUndoManager::getInstance(); }

    // Declared before the service it is added to, so it is destroyed after it.
    VirtualPellixT9 instrument;
    CZTRVirtualMidiService service;
};

/** Shows a process's dialog without blocking and waits for a state. */
struct ShownDialog
{
    explicit ShownDialog(midi::MidiCommunicationProcess& process) : dialog(process)
    {
        // JUCE then draws the title bar itself, which makes it part of the component and so of the
        // saved pictures.
        window.setUsingNativeTitleBar(false);
        // The window sizes itself to the dialog, which gives the width and height used for
        // centring below, but does not own it.
        window.setContentNonOwned(&dialog, true);
        window.addToDesktop();
        window.centreWithSize(window.getWidth(), window.getHeight());
        window.setVisible(true);
    }
    // Detaches the dialog first. The window is declared after it and is therefore destroyed before
    // it.
    ~ShownDialog() { window.clearContentComponent(); }

    // Runs the message loop in slices of 10 ms, so that timers, clicks and posted updates reach
    // the dialog between two looks at the condition. The result is the condition asked once more
    // at the end, so something that came true in the last slice still counts.
    template <typename Condition>
    bool waitUntil(Condition condition, int timeoutMs = 8000)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
        while (! condition() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        return condition();
    }

    void savePicture(const juce::String& name)
    {
        if (const auto* folder = std::getenv("PELLIX_SCREENSHOT_DIR"))
        {
            const auto file = juce::File(folder).getChildFile(name + ".png");
            // FileOutputStream continues at the end of an existing file, so an older picture has
            // to go first.
            file.deleteFile();
            juce::FileOutputStream out(file);
            juce::PNGImageFormat().writeImageToStream(window.createComponentSnapshot(window.getLocalBounds()), out);
        }
    }

    midi::MidiCommunicationDialog dialog;
    midi::DialogWithNoCloseButton window{"Receive Library Data", juce::Colour(0xff333333)};
};
} // namespace

TEST_F(MidiCommands, ASuccessfulReceiveIsOneUndoableStep)
{
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({2, 5});
    // The command returns with the transfer finished, so the library can be read straight away.
    receiveSelectedProgramsCommand();
    // Slots count from 0, the instrument's names from 1 with seven to a letter: slot 2 is A3, slot
    // 5 is A6 and slot 13 is B7.
    EXPECT_EQ(library().getProgram(2).getName(), "Virtual A3");
    EXPECT_EQ(library().getProgram(5).getName(), "Virtual A6");
    EXPECT_EQ(library().getProgram(3).getName(), "Mine 3");
    EXPECT_EQ(undo().getUndoDescription(), "Receive Selected Programs");

    // A single undo restores both programs and leaves nothing more to undo, which proves that they
    // were changed in one transaction.
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(library().getProgram(2).getName(), "Mine 2");
    EXPECT_EQ(library().getProgram(5).getName(), "Mine 5");
    EXPECT_FALSE(undo().canUndo());

    receiveLibraryCommand();
    EXPECT_EQ(library().getProgram(13).getName(), "Virtual B7");
    EXPECT_EQ(undo().getUndoDescription(), "Receive Library");
}

TEST_F(MidiCommands, AFailedOrCancelledReceiveChangesNothing)
{
    VirtualPellixT9::Faults faults;
    // One refused program out of fourteen fails the whole receive; the programs the instrument
    // would have given must not reach the library either.
    faults.refusedPrograms = {4};
    instrument.setFaults(faults);
    receiveLibraryCommand();
    for (int slot = 0; slot < 14; ++slot)
        EXPECT_EQ(library().getProgram(slot).getName(), "Mine " + juce::String(slot));
    EXPECT_FALSE(undo().canUndo());

    // Clears the refusal, so that the next receive can end only through the cancel and not through
    // the earlier fault.
    faults = {};
    faults.replyDelayMs = 50;
    instrument.setFaults(faults);
    HeadlessProcessRunner cancelling;
    cancelling.shouldCancel = [this] { return instrument.getWireLog().size() >= 6; };
    MidiCommunicationManager::setProcessRunner(&cancelling);
    receiveLibraryCommand();
    // Tells a cancel from any other failure, which would leave the library unchanged just the
    // same.
    EXPECT_EQ(cancelling.lastResult, Canceled);
    EXPECT_EQ(library().getProgram(0).getName(), "Mine 0");
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(MidiCommunicationManager::getInstance()->isBusy());
}

TEST_F(MidiCommands, SendingWritesTheLibraryAfterTheChecks)
{
    // Set before both sends, as nobody is here to answer a question.
    x30417_preferences::PreferencesData::getInstance()->setBool("WarnBeforeWriting", false);
    EXPECT_TRUE(checkMidiDriver()) << "the virtual ports report the instrument's own driver";
    sendLibraryCommand();
    EXPECT_EQ(instrument.getProgram(11).getName(), "Mine 11");

    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({1});
    // Changed only in the library, so the new name can appear in the instrument only through the
    // second send.
    library().getProgram(1).setName("Changed");
    sendSelectedProgramsCommand();
    EXPECT_EQ(instrument.getProgram(1).getName(), "Changed");
}

// Each state has its own block, in which the dialog is destroyed before the process it shows; the
// target library outlives them all. The part without a connection comes last because it removes
// the instrument and switches to automatic search.
TEST_F(MidiCommands, TheDialogShowsEveryState)
{
    x30417_data::LibraryData target;

    // Running, with progress.
    VirtualPellixT9::Faults faults;
    faults.paced = true;
    // Slows the four programs down enough for the dialog to be caught halfway, before success
    // closes it.
    faults.replyDelayMs = 30;
    instrument.setFaults(faults);
    {
        ReceiveSelectedProgramProcess process(CommunicationContext::fromDeviceManager(), {0, 1, 2, 3}, target);
        ShownDialog shown(process);
        ASSERT_TRUE(shown.waitUntil([&] { return shown.dialog.getProgressBar().getValue() >= 50.0; }));
        EXPECT_EQ(shown.dialog.getStatusLabel().getText(), "Receiving program from the Pellix T9...");
        EXPECT_TRUE(shown.dialog.getCancelButton().isVisible());
        shown.savePicture("communication-running");
        ASSERT_TRUE(shown.waitUntil([&] { return shown.dialog.getEndResult().has_value(); }));
        EXPECT_EQ(shown.dialog.getEndResult(), 0) << "success closes the dialog";
    }

    // Time-out, with its detail.
    faults = {};
    faults.silent = true;
    instrument.setFaults(faults);
    {
        ReceiveLibraryProcess process(CommunicationContext::fromDeviceManager(), target);
        ShownDialog shown(process);
        // The OK button appears once the process has ended without success, so the texts are final
        // from here on.
        ASSERT_TRUE(shown.waitUntil([&] { return shown.dialog.getOkButton().isVisible(); }));
        EXPECT_EQ(shown.dialog.getStatusLabel().getText(), "Timeout.");
        EXPECT_EQ(shown.dialog.getDetailEditor().getText(), "Please check the MIDI port settings in the Librarian.");
        // The detail text makes the dialog taller: 193 here against 150 for the message without
        // detail at the end.
        EXPECT_EQ(shown.dialog.getHeight(), 193);
        EXPECT_FALSE(shown.dialog.getCancelButton().isVisible());
        shown.savePicture("communication-timeout");
        // triggerClick() only posts the click, so the result is there after the loop has run. A
        // wait that runs out shows up in the comparison below.
        shown.dialog.getOkButton().triggerClick();
        shown.waitUntil([&] { return shown.dialog.getEndResult().has_value(); }, 1000);
        EXPECT_EQ(shown.dialog.getEndResult(), 1);
    }

    // Cancelled.
    faults = {};
    faults.replyDelayMs = 200;
    instrument.setFaults(faults);
    {
        ReceiveLibraryProcess process(CommunicationContext::fromDeviceManager(), target);
        ShownDialog shown(process);
        ASSERT_TRUE(shown.waitUntil([&] { return instrument.getWireLog().size() >= 2; }));
        shown.dialog.getCancelButton().triggerClick();
        // Cancelling has two stages: the button is disabled as soon as the click arrives, and OK
        // appears later, when the process has really stopped.
        ASSERT_TRUE(shown.waitUntil([&] { return ! shown.dialog.getCancelButton().isEnabled(); }, 1000))
            << "Cancel is disabled at once";
        ASSERT_TRUE(shown.waitUntil([&] { return shown.dialog.getOkButton().isVisible(); }));
        EXPECT_EQ(shown.dialog.getStatusLabel().getText(), "Canceled.");
        shown.savePicture("communication-cancelled");
    }

    // Not connected: automatic mode, the search found nothing.
    midi::MidiDeviceManager::getInstance()->closePorts();
    // The ports are already closed when the device disappears. The search then finds no
    // instrument, and the queue is drained so that its outcome is known before the context is
    // taken from the device manager.
    service.removeDevice(instrument);
    midi::MidiDeviceManager::getInstance()->setAutoScan(true);
    midi::MidiDeviceManager::getInstance()->startScan();
    pellix_test::drainMessageQueue(20);
    {
        ReceiveLibraryProcess process(CommunicationContext::fromDeviceManager(), target);
        ShownDialog shown(process);
        ASSERT_TRUE(shown.waitUntil([&] { return shown.dialog.getOkButton().isVisible(); }));
        EXPECT_EQ(shown.dialog.getStatusLabel().getText(), "Pellix T9 is not connected.");
        EXPECT_EQ(shown.dialog.getHeight(), 150);
        shown.savePicture("communication-not-connected");
    }
    // Teardown then meets the same device as in the other tests.
    service.addDevice(instrument);
}
