/*
 * Runs real MIDI transfers against a virtual instrument and checks what the progress dialog shows
 * while running, on success, after a time-out, after a cancel and with no instrument present. The
 * fixture starts the librarian, and each block sets the instrument's faults, makes a process and
 * puts it in a ShownDialog. Nothing blocks: waitUntil pumps the message loop until the dialog
 * reaches the wanted state. The blocks share one instrument, one device manager and one target, so
 * their order matters, and the last one changes the port set-up for good.
 */
#include "StartedLibrarian.h"
#include "midi/MidiCommunicationDialog.h"
#include "midi/MidiDeviceManager.h"
#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/midi/TransferProcesses.h"
#include "product/midi/VirtualPellixT9.h"
#include "product/ui/DefaultLookAndFeel.h"
#include "product/ui/LibrarianStartup.h"

#include <cstdlib>

using namespace x30417_midi;

namespace
{
/** The started librarian with its fonts and a virtual instrument on the only
    port pair, chosen by name. */
class CommunicationDialog : public ::testing::Test
{
protected:
    // Calls services() while the members are still being built, which works because librarian is
    // declared last and instrument and service already exist.
    CommunicationDialog() : librarian(services(), CZTRResource::Table::English, &interfaceSteps)
    {
        auto& devices = *midi::MidiDeviceManager::getInstance();
        // The ports are chosen by name here; the last block of the test turns automatic mode on
        // instead.
        devices.setAutoScan(false);
        devices.setMidiInPortName(instrument.getPortName());
        devices.setMidiOutPortName(instrument.getPortName());
    }

    // The body runs before the members are destroyed, so the default is reset while lookAndFeel
    // still exists.
    ~CommunicationDialog() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    x30417_application::ApplicationServices services()
    {
        // Registers the instrument as a side effect, so this is meant to run once per fixture.
        service.addDevice(instrument);
        x30417_application::ApplicationServices services;
        services.midiService = &service;
        return services;
    }

    // Declaration order is also lifetime order: librarian goes first at the end, while the service
    // it was given a pointer to is still alive.
    VirtualPellixT9 instrument;
    CZTRVirtualMidiService service;
    x30417_ui::DefaultLookAndFeel lookAndFeel;
    x30417_ui::InterfaceStartupSteps interfaceSteps{lookAndFeel};
    pellix_test::StartedLibrarian librarian;
};

/** Shows a process's dialog without blocking and waits for a state. */
struct ShownDialog
{
    explicit ShownDialog(midi::MidiCommunicationProcess& process) : dialog(process)
    {
        window.setUsingNativeTitleBar(false);
        // The window does not own the dialog, and true makes it take the dialog's size, which the
        // centring below then uses.
        window.setContentNonOwned(&dialog, true);
        window.addToDesktop();
        window.centreWithSize(window.getWidth(), window.getHeight());
        window.setVisible(true);
    }
    // Detaches the dialog before the members go; window is then destroyed first, being declared
    // last.
    ~ShownDialog() { window.clearContentComponent(); }

    // Call this on the message thread. The condition is tested before any message is dispatched,
    // so a state already reached returns at once.
    template <typename Condition>
    bool waitUntil(Condition condition, int timeoutMs = 8000)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
        while (! condition() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        // Asked once more, so a condition that came true in the last 10 ms slice still counts.
        return condition();
    }

    // Does nothing unless the environment variable is set.
    void savePicture(const juce::String& name)
    {
        if (const auto* folder = std::getenv("PELLIX_SCREENSHOT_DIR"))
        {
            const auto file = juce::File(folder).getChildFile(name + ".png");
            // FileOutputStream appends to an existing file, so an old picture has to go first.
            file.deleteFile();
            juce::FileOutputStream out(file);
            juce::PNGImageFormat().writeImageToStream(window.createComponentSnapshot(window.getLocalBounds()), out);
        }
    }

    midi::MidiCommunicationDialog dialog;
    midi::DialogWithNoCloseButton window{"Receive Library Data", juce::Colour(0xff333333)};
};
} // namespace

TEST_F(CommunicationDialog, ShowsEveryState)
{
    x30417_data::LibraryData target;

    // Running, with progress.
    VirtualPellixT9::Faults faults;
    faults.paced = true;
    // Slows each reply so that the running state lasts long enough to be looked at.
    faults.replyDelayMs = 30;
    instrument.setFaults(faults);
    {
        // The process is declared before the dialog that refers to it, so it also outlives it when
        // an ASSERT leaves the block early.
        ReceiveSelectedProgramProcess process(CommunicationContext::fromDeviceManager(), {0, 1, 2, 3}, target);
        ShownDialog shown(process);
        ASSERT_TRUE(shown.waitUntil([&] { return shown.dialog.getProgressBar().getValue() >= 50.0; }));
        EXPECT_TRUE(shown.dialog.getProgressBar().isVisible());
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
        ASSERT_TRUE(shown.waitUntil([&] { return shown.dialog.getOkButton().isVisible(); }));
        EXPECT_EQ(shown.dialog.getStatusLabel().getText(), "Timeout.");
        EXPECT_EQ(shown.dialog.getDetailEditor().getText(), "Please check the MIDI port settings in the Librarian.");
        EXPECT_EQ(shown.dialog.getHeight(), 193);
        EXPECT_FALSE(shown.dialog.getCancelButton().isVisible());
        EXPECT_FALSE(shown.dialog.getProgressBar().isVisible()) << "an error has no progress to show";
        shown.savePicture("communication-timeout");
        // triggerClick only posts the click, so messages must run before a result can appear. The
        // wait's own answer is dropped because an empty result fails the comparison with 1.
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
        // Two entries in the wire log show that the transfer is under way, so the click cancels a
        // running process.
        ASSERT_TRUE(shown.waitUntil([&] { return instrument.getWireLog().size() >= 2; }));
        shown.dialog.getCancelButton().triggerClick();
        ASSERT_TRUE(shown.waitUntil([&] { return ! shown.dialog.getCancelButton().isEnabled(); }, 1000))
            << "Cancel is disabled at once";
        ASSERT_TRUE(shown.waitUntil([&] { return shown.dialog.getOkButton().isVisible(); }));
        EXPECT_EQ(shown.dialog.getStatusLabel().getText(), "Canceled.");
        shown.savePicture("communication-cancelled");
    }

    // Not connected: automatic mode, the search found nothing.
    midi::MidiDeviceManager::getInstance()->closePorts();
    // The instrument has to be gone before the scan starts, or the scan could find it.
    service.removeDevice(instrument);
    midi::MidiDeviceManager::getInstance()->setAutoScan(true);
    midi::MidiDeviceManager::getInstance()->startScan();
    pellix_test::drainMessageQueue(20);
    {
        // The context is taken from the device manager here, after the search, and so reflects its
        // outcome.
        ReceiveLibraryProcess process(CommunicationContext::fromDeviceManager(), target);
        ShownDialog shown(process);
        ASSERT_TRUE(shown.waitUntil([&] { return shown.dialog.getOkButton().isVisible(); }));
        EXPECT_EQ(shown.dialog.getStatusLabel().getText(), "Pellix T9 is not connected.");
        EXPECT_EQ(process.getStatusText(), "Pellix T9 is not connected.") << "the outcome, for whoever asks";
        pellix_test::drainMessageQueue();
        // Lower than the 193 of the time-out, which shows a detail text.
        EXPECT_EQ(shown.dialog.getHeight(), 150);
        EXPECT_FALSE(shown.dialog.getProgressBar().isVisible()) << "nothing was transferred";
        shown.savePicture("communication-not-connected");
    }
    // Puts back what the fixture's constructor had set up.
    service.addDevice(instrument);
}
