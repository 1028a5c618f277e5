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
#include "product/midi/MidiCommunicationManager.h"
#include "product/preferences/PreferencesData.h"
#include "ui/SelectedProgramStatus.h"

namespace x30417_midi
{
namespace
{
constexpr int driverManufacturer = 55;
constexpr int driverInputProduct = 5;
constexpr int driverOutputProduct = 6;

bool isInstrumentDriver(const CZTRMidiPortInfo& input, const CZTRMidiPortInfo& output)
{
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

    return x30417_application::getPrompts().askOkCancel(
               getLocalizedString("MidiCommunicationErrorVakraUsbMidiDriverTitle"),
               getLocalizedString("MidiCommunicationErrorVakraUsbMidiDriver")) == application::Prompts::yes;
}

bool confirmWriting()
{
    if (! x30417_preferences::PreferencesData::getInstance()->getBool("WarnBeforeWriting", true))
        return true;
    return x30417_application::getPrompts().confirmWriting();
}

bool receiveLibraryCommand()
{
    if (! checkMidiDriver())
        return true;

    x30417_data::LibraryData received;
    if (MidiCommunicationManager::getInstance()->receiveLibrary(received) == 0)
    {
        auto& undoManager = *application::ApplicationUndoManager::getInstance();
        undoManager.beginNewTransaction("Receive Library");
        undoManager.perform(new x30417_action::SetLibraryDataAction(received));
        data::DataChangeBroadcaster::getInstance()->triggerChange();
    }
    return true;
}

bool sendLibraryCommand()
{
    if (! confirmWriting() || ! checkMidiDriver())
        return true;
    MidiCommunicationManager::getInstance()->writeLibrary(x30417_data::DataCenter::getInstance()->getLibrary());
    return true;
}

bool receiveSelectedProgramsCommand()
{
    if (! checkMidiDriver())
        return true;

    const auto slots = ui::SelectedProgramStatus::getInstance()->getSelectedSlots();
    x30417_data::LibraryData received;
    if (MidiCommunicationManager::getInstance()->receiveSelectedPrograms(slots, received) == 0)
    {
        auto& undoManager = *application::ApplicationUndoManager::getInstance();
        undoManager.beginNewTransaction("Receive Selected Programs");
        for (const int slot : slots)
            undoManager.perform(new x30417_action::SetProgramDataAction(slot, received.getProgram(slot)));
        data::DataChangeBroadcaster::getInstance()->triggerChange();
    }
    return true;
}

bool sendSelectedProgramsCommand()
{
    if (! confirmWriting() || ! checkMidiDriver())
        return true;
    const auto slots = ui::SelectedProgramStatus::getInstance()->getSelectedSlots();
    MidiCommunicationManager::getInstance()->writeSelectedPrograms(
        slots, x30417_data::DataCenter::getInstance()->getLibrary());
    return true;
}
} // namespace x30417_midi
