/*
 * Runs the MIDI commands from the first question to the last check. A command asks its questions,
 * lets MidiCommunicationManager do the transfer, and touches the library or verifies only when the
 * result is 0. Received programs enter the library through undoable actions in one named
 * transaction, followed by a single change broadcast. The commands return true even when the user
 * declines or the transfer fails, so the result says nothing about success.
 */
#include "product/midi/MidiCommands.h"

#include "application/ApplicationUndoManager.h"
#include "data/DataChangeBroadcaster.h"
#include "midi/MidiDeviceManager.h"
#include "platform/CZTRResource.h"
#include "platform/midi/CZTRMidiService.h"
#include "product/action/SetLibraryDataAction.h"
#include "product/action/SetProgramDataAction.h"
#include "product/application/LibrarianPrompts.h"
#include "product/data/DataCenter.h"
#include "product/data/ProgramComparison.h"
#include "product/midi/MidiCommunicationManager.h"
#include "product/midi/TransferSafeguards.h"
#include "product/preferences/PreferencesData.h"
#include "ui/SelectedProgramStatus.h"

namespace x30417_midi
{
namespace
{
constexpr int driverManufacturer = 55;
constexpr int driverInputProduct = 5;
constexpr int driverOutputProduct = 6;

// Both ports must carry the expected numbers: input 55/5 with output 55/6 passes, while input 55/5
// with output 55/5 does not.
bool isInstrumentDriver(const CZTRMidiPortInfo& input, const CZTRMidiPortInfo& output)
{
    // All four values must be -1 to count as unknown. If just one port has no ids, the comparison
    // below fails and the user is asked.
    const bool unknown =
        input.manufacturerId == -1 && input.productId == -1 && output.manufacturerId == -1 && output.productId == -1;
    if (unknown)
        return true; // the service cannot tell (ALSA): there is no vendor driver to look for
    return input.manufacturerId == driverManufacturer && input.productId == driverInputProduct &&
           output.manufacturerId == driverManufacturer && output.productId == driverOutputProduct;
}
} // namespace

bool checkMidiDriver()
{
    auto& devices = *midi::MidiDeviceManager::getInstance();
    const int inputIndex = devices.getMidiInPortIndex();
    const int outputIndex = devices.getMidiOutPortIndex();
    // Without a chosen input and output there is no pair to judge, so no question is asked.
    if (inputIndex == -1 || outputIndex == -1)
        return true;

    const auto inputs = CZTRMidiService::get().getInputPorts();
    const auto outputs = CZTRMidiService::get().getOutputPorts();
    // A port that has gone since it was chosen (the instrument unplugged) has
    // no driver to judge: the transfer itself then reports what is wrong.
    if (inputIndex >= static_cast<int>(inputs.size()) || outputIndex >= static_cast<int>(outputs.size()))
        return true;
    if (isInstrumentDriver(inputs[static_cast<size_t>(inputIndex)], outputs[static_cast<size_t>(outputIndex)]))
        return true;

    // Another driver is a warning, not a bar: the user may answer yes and go on.
    return x30417_application::getPrompts().askOkCancel(
               getLocalizedString("MidiCommunicationErrorVakraUsbMidiDriverTitle"),
               getLocalizedString("MidiCommunicationErrorVakraUsbMidiDriver")) == application::Prompts::yes;
}

bool confirmWriting()
{
    // The default is true, so the question comes up until the preference is turned off.
    if (! x30417_preferences::PreferencesData::getInstance()->getBool("WarnBeforeWriting", true))
        return true;
    return x30417_application::getPrompts().confirmWriting();
}

bool receiveLibraryCommand()
{
    if (! checkMidiDriver())
        return true;

    // Received into a local copy, so a failed or cancelled transfer leaves the user's library as
    // it was.
    x30417_data::LibraryData received;
    if (MidiCommunicationManager::getInstance()->receiveLibrary(received) == 0)
    {
        auto& undoManager = *application::ApplicationUndoManager::getInstance();
        // The new transaction keeps this step apart from earlier edits, so one undo brings back
        // the whole former library.
        undoManager.beginNewTransaction("Receive Library");
        undoManager.perform(new x30417_action::SetLibraryDataAction(received));
        data::DataChangeBroadcaster::getInstance()->triggerChange();
        backUpReceivedLibrary(received);
    }
    return true;
}

bool sendLibraryCommand()
{
    // The order matters, as the first refusal skips the rest: the backup comes last, so none is
    // made for a send the user turned down.
    if (! confirmWriting() || ! checkMidiDriver() || ! backUpBeforeSending())
        return true;
    const auto& library = x30417_data::DataCenter::getInstance()->getLibrary();
    if (MidiCommunicationManager::getInstance()->writeLibrary(library) == 0)
    {
        // Verification takes a list of slots, here each one from 0 to slotCount - 1.
        std::vector<int> all(x30417_data::slotCount);
        for (int slot = 0; slot < x30417_data::slotCount; ++slot)
            all[static_cast<size_t>(slot)] = slot;
        verifyAfterSending(all, library);
    }
    return true;
}

bool receiveSelectedProgramsCommand()
{
    if (! checkMidiDriver())
        return true;

    // The same list serves the transfer and the storing below, so exactly the requested slots are
    // replaced.
    const auto slots = ui::SelectedProgramStatus::getInstance()->getSelectedSlots();
    x30417_data::LibraryData received;
    if (MidiCommunicationManager::getInstance()->receiveSelectedPrograms(slots, received) == 0)
    {
        auto& undoManager = *application::ApplicationUndoManager::getInstance();
        undoManager.beginNewTransaction("Receive Selected Programs");
        // All slots share one transaction: receiving slots 3 and 7 is undone in one step.
        for (const int slot : slots)
            undoManager.perform(new x30417_action::SetProgramDataAction(slot, received.getProgram(slot)));
        data::DataChangeBroadcaster::getInstance()->triggerChange();
    }
    return true;
}

namespace
{
// Shared by the selection command and the comparison, which passes the differing slots instead.
// The caller has to ask the user first; no question is asked here.
void sendPrograms(const std::vector<int>& slots)
{
    const auto& library = x30417_data::DataCenter::getInstance()->getLibrary();
    if (MidiCommunicationManager::getInstance()->writeSelectedPrograms(slots, library) == 0)
        verifyAfterSending(slots, library);
}
} // namespace

bool sendSelectedProgramsCommand()
{
    if (! confirmWriting() || ! checkMidiDriver())
        return true;
    sendPrograms(ui::SelectedProgramStatus::getInstance()->getSelectedSlots());
    return true;
}

bool compareWithInstrumentCommand()
{
    if (! checkMidiDriver())
        return true;

    x30417_data::LibraryData instrument;
    if (MidiCommunicationManager::getInstance()->receiveLibrary(instrument) != 0)
        return true;
    // Kept whatever the comparison shows or the user then chooses.
    backUpReceivedLibrary(instrument);

    const auto comparison =
        x30417_data::compareLibraries(x30417_data::DataCenter::getInstance()->getLibrary(), instrument);
    const auto differing = x30417_data::getDifferingSlots(comparison);
    using Choice = x30417_application::LibrarianPrompts::ComparisonChoice;
    // Shown even when nothing differs, so the user gets an answer; the choice then has nothing to
    // act on.
    const auto choice = x30417_application::getPrompts().showComparison(comparison);
    if (differing.empty())
        return true;

    // The driver was checked before receiving, so only the writing question remains. Declining it
    // changes nothing on either side.
    if (choice == Choice::sendChanged && confirmWriting())
    {
        // The list's selection stays as it is: selecting the slots would
        // send them to the instrument's edit buffer one by one.
        sendPrograms(differing);
    }
    else if (choice == Choice::takeFromInstrument)
    {
        auto& undoManager = *application::ApplicationUndoManager::getInstance();
        undoManager.beginNewTransaction("Take from Instrument");
        // Only differing slots are replaced, which keeps equal ones out of the undo step.
        for (const int slot : differing)
            undoManager.perform(new x30417_action::SetProgramDataAction(slot, instrument.getProgram(slot)));
        data::DataChangeBroadcaster::getInstance()->triggerChange();
    }
    return true;
}

bool searchForInstrumentCommand()
{
    auto& devices = *midi::MidiDeviceManager::getInstance();
    // Tested before anything is stopped or closed, so a refused request leaves the ports as they
    // are.
    if (! midi::scanIdle)
        return true;
    MidiCommunicationManager::getInstance()->stopBackgroundTransmission();
    devices.closePorts();
    // In automatic mode the search's end opens the ports it found.
    if (devices.isAutoScan())
        devices.startScan();
    else
        devices.openPorts();
    return true;
}
} // namespace x30417_midi
