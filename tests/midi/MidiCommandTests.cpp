/*
 * Runs the send, receive and preferences commands on a started librarian whose dialogs are
 * answered from scripted lists and whose ports lead to a virtual instrument. Library programs are
 * named "Mine n" and the instrument's "Virtual A1" to "Virtual B7", so a name shows which side a
 * program came from. The tests check the library, the undo history, the instrument's programs and
 * the exact sequence of prompts. That sequence accumulates over a test, so later expectations
 * include the earlier prompts.
 */
#include "ScriptedPrompts.h"
#include "StartedLibrarian.h"
#include "VirtualInstrumentServices.h"
#include "application/ApplicationUndoManager.h"
#include "midi/MidiDeviceManager.h"
#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/application/PreferencesCommand.h"
#include "product/data/DataCenter.h"
#include "product/midi/MidiCommands.h"
#include "product/midi/MidiCommunicationManager.h"
#include "product/midi/VirtualPellixT9.h"
#include "product/preferences/PreferencesData.h"
#include "ui/SelectedProgramStatus.h"

using namespace x30417_midi;
using Kind = pellix_test::ScriptedPrompts::Kind;

namespace
{
/** The started librarian with scripted prompts and a virtual instrument on the
    only port pair, chosen by name. */
class MidiCommands : public ::testing::Test, protected pellix_test::VirtualInstrumentServices
{
protected:
    // The prompts are handed to the librarian's services, so they must be declared, and thereby
    // constructed, before it.
    MidiCommands() : librarian(services(prompts))
    {
        chooseInstrumentPorts();
        // Slots count from 0 through bank A and then bank B, seven each: slot 2 is A3, slot 11 is
        // B5 and slot 13 is B7.
        for (int slot = 0; slot < 14; ++slot)
            library().getProgram(slot).setName(("Mine " + juce::String(slot)).toStdString());
    }

    static x30417_data::LibraryData& library() { return x30417_data::DataCenter::getInstance()->getLibrary(); }
    static juce::UndoManager& undo() { return *application::ApplicationUndoManager::getInstance(); }

    pellix_test::ScriptedPrompts prompts;
    pellix_test::StartedLibrarian librarian;
};
} // namespace

TEST_F(MidiCommands, ASuccessfulReceiveIsOneUndoableStep)
{
    // Slot 3 lies between the two selected slots and shows that the receive leaves unselected ones
    // alone.
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({2, 5});
    receiveSelectedProgramsCommand();
    EXPECT_EQ(library().getProgram(2).getName(), "Virtual A3");
    EXPECT_EQ(library().getProgram(5).getName(), "Virtual A6");
    EXPECT_EQ(library().getProgram(3).getName(), "Mine 3");
    EXPECT_EQ(undo().getUndoDescription(), "Receive Selected Programs");

    // A single undo brings both slots back and leaves nothing more to undo, which proves that the
    // two programs were stored as one step.
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(library().getProgram(2).getName(), "Mine 2");
    EXPECT_EQ(library().getProgram(5).getName(), "Mine 5");
    EXPECT_FALSE(undo().canUndo());

    receiveLibraryCommand();
    EXPECT_EQ(library().getProgram(13).getName(), "Virtual B7");
    EXPECT_EQ(undo().getUndoDescription(), "Receive Library");
    EXPECT_EQ(prompts.asked.back().title, "Receive Library Data") << "under the progress dialog";
}

TEST_F(MidiCommands, AFailedOrCancelledReceiveChangesNothing)
{
    VirtualPellixT9::Faults faults;
    // One refused program is enough: the loop below finds all 14 slots unchanged, not just slot 4.
    faults.refusedPrograms = {4};
    instrument.setFaults(faults);
    receiveLibraryCommand();
    for (int slot = 0; slot < 14; ++slot)
        EXPECT_EQ(library().getProgram(slot).getName(), "Mine " + juce::String(slot));
    EXPECT_FALSE(undo().canUndo());

    faults = {};
    // The slow replies keep the transfer running long enough for the cancel to land in the middle
    // of it.
    faults.replyDelayMs = 50;
    instrument.setFaults(faults);
    // Cancels once the instrument has logged six lines, which ties the moment to the progress of
    // the transfer and not to a clock.
    prompts.transfers.shouldCancel = [this] { return instrument.getWireLog().size() >= 6; };
    receiveLibraryCommand();
    EXPECT_EQ(prompts.transfers.lastResult, Canceled);
    EXPECT_EQ(library().getProgram(0).getName(), "Mine 0");
    EXPECT_FALSE(undo().canUndo());
    // A cancelled transfer must also free the manager, or the next command could not start one.
    EXPECT_FALSE(MidiCommunicationManager::getInstance()->isBusy());
}

TEST_F(MidiCommands, SendingWritesTheLibraryAfterTheChecks)
{
    EXPECT_TRUE(checkMidiDriver()) << "the virtual ports report the instrument's own driver";

    // The write warning first: Cancel sends nothing.
    prompts.writeWarningAnswers = {false, true};
    // The first scripted answer, false, stops the command at the warning: no transfer prompt
    // follows, and slot 11 of the instrument keeps its name. The second call takes the answer true
    // and writes.
    sendLibraryCommand();
    EXPECT_EQ(prompts.askedKinds(), std::vector<Kind>{Kind::writeWarning});
    EXPECT_EQ(instrument.getProgram(11).getName(), "Virtual B5");
    sendLibraryCommand();
    EXPECT_EQ(instrument.getProgram(11).getName(), "Mine 11");

    // Both scripted warning answers are used up by now, so the selected send runs with the warning
    // switched off.
    x30417_preferences::PreferencesData::getInstance()->setBool("WarnBeforeWriting", false);

    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({1});
    library().getProgram(1).setName("Changed");
    sendSelectedProgramsCommand();
    EXPECT_EQ(instrument.getProgram(1).getName(), "Changed");
}

TEST_F(MidiCommands, PortsOfAnotherDriverAreUsedOnlyAfterOk)
{
    // With driver ids that are not the instrument's own, each receive asks first. Cancel ends the
    // first one before any transfer; the second asks again, as the earlier answer is not
    // remembered, and goes on to the transfer.
    instrument.setDriverIds(1, 2, 3);
    prompts.alertAnswers = {application::Prompts::cancel, application::Prompts::yes};
    receiveLibraryCommand();
    EXPECT_EQ(prompts.askedKinds(), std::vector<Kind>{Kind::okCancel});
    EXPECT_EQ(library().getProgram(0).getName(), "Mine 0");
    receiveLibraryCommand();
    EXPECT_EQ(prompts.askedKinds(), (std::vector<Kind>{Kind::okCancel, Kind::okCancel, Kind::transfer}));
    EXPECT_EQ(library().getProgram(0).getName(), "Virtual A1");
}

TEST_F(MidiCommands, AnInstrumentUnpluggedSinceTheSearchFoundItGetsNoDriverQuestion)
{
    auto& devices = *midi::MidiDeviceManager::getInstance();
    // Leaves the ports the fixture chose by name and goes over to the search, because this case
    // needs an index that a scan has found.
    devices.setAutoScan(true);
    devices.openPorts(); // starts the search
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    // Waits for both the find and input index 0, giving up after ten seconds; the ASSERT below
    // then reports a search that found nothing.
    while (! (devices.isDeviceFound() && devices.getMidiInPortIndex() == 0) &&
           juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    ASSERT_EQ(devices.getMidiInPortIndex(), 0) << "found by the search";

    // The device goes only after the search has stored its index, so the manager still points at a
    // port that no longer exists when the receive starts.
    service.removeDevice(instrument);
    receiveLibraryCommand();
    EXPECT_EQ(prompts.askedKinds(), std::vector<Kind>{Kind::transfer}) << "the transfer tells what is wrong";
    EXPECT_EQ(library().getProgram(0).getName(), "Mine 0");
}

TEST_F(MidiCommands, ChangedPortSettingsTakeEffectAtOnce)
{
    auto& devices = *midi::MidiDeviceManager::getInstance();
    // Opens the ports first, so that the check after the first edit sees them being closed.
    ASSERT_TRUE(devices.openPorts());
    auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    // Builds the edit that the scripted preferences dialog carries out. It runs after this lambda
    // has returned, so the name is captured by value; the preferences object is a singleton and
    // can be held by reference.
    const auto namePorts = [&preferences](const juce::String& name)
    {
        return [&preferences, name]
        {
            preferences.setBool("MidiPortAutoScan", false);
            preferences.setString("MidiInPort", name);
            preferences.setString("MidiOutPort", name);
        };
    };

    prompts.preferencesAnswers = {{true, namePorts("Gone")}};
    ASSERT_TRUE(x30417_application::editPreferences());
    EXPECT_FALSE(devices.arePortsOpen()) << "the old ports are closed, the new names lead nowhere";

    prompts.preferencesAnswers = {{true, namePorts(instrument.getPortName())}};
    ASSERT_TRUE(x30417_application::editPreferences());
    EXPECT_TRUE(devices.arePortsOpen()) << "opened by the new names without a restart";
    receiveLibraryCommand();
    EXPECT_EQ(library().getProgram(0).getName(), "Virtual A1");
}
