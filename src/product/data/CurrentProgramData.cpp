/*
 * Remembers the current program as a mode and indexes, not as a copy, and looks the data up at
 * each request. A selection stores the new position, sends the program at once and queues a
 * message to the observers. Library edits arrive as undo manager changes and queue the same
 * message without sending.
 */
#include "product/data/CurrentProgramData.h"

#include "application/ApplicationUndoManager.h"
#include "product/data/CurrentProgramSender.h"
#include "product/data/DataCenter.h"
#include "ui/SelectedProgramStatus.h"

namespace x30417_data
{
CurrentProgramData::CurrentProgramData()
{
    const auto* selection = ui::SelectedProgramStatus::getInstance();
    if (selection->getCount() == 1)
    {
        mode = Mode::LibrarySlot;
        programIndex = selection->getSlot(0);
    }

    // Registered whatever the selection, so that views of a library slot made
    // current later also follow edits.
    application::ApplicationUndoManager::getInstance()->addChangeListener(this);
}

CurrentProgramData::~CurrentProgramData()
{
    // A message still queued must not reach an object that is being destroyed.
    cancelPendingUpdate();
    // At shut-down the undo manager may already be gone, and getInstance would then create a new
    // one.
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->removeChangeListener(this);
}

void CurrentProgramData::selectLibraryProgram(int slot)
{
    // Selecting the same slot again sends nothing; when its data was replaced,
    // refreshIfLibrarySlot tells the observers.
    if (mode == Mode::LibrarySlot && programIndex == slot)
        return;

    mode = Mode::LibrarySlot;
    presetIndex = -1;
    programIndex = slot;
    runChangeStep();
}

void CurrentProgramData::selectPresetProgram(int newPresetIndex, int newProgramIndex)
{
    if (mode == Mode::PresetProgram && presetIndex == newPresetIndex && programIndex == newProgramIndex)
        return;

    mode = Mode::PresetProgram;
    presetIndex = newPresetIndex;
    programIndex = newProgramIndex;
    runChangeStep();

    // The preset is already current here, so code that reacts to the emptied selection finds the
    // new state.
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({});
}

void CurrentProgramData::clear()
{
    if (mode == Mode::None)
        return;

    mode = Mode::None;
    presetIndex = -1;
    programIndex = -1;
    triggerAsyncUpdate();
}

void CurrentProgramData::refreshIfLibrarySlot()
{
    if (mode == Mode::LibrarySlot)
        triggerAsyncUpdate();
}

const ProgramData& CurrentProgramData::getProgram() const
{
    // Static, because the function returns a reference that must outlive the call.
    static const ProgramData initProgram;
    auto& dataCenter = *DataCenter::getInstance();

    if (mode == Mode::LibrarySlot && programIndex < slotCount)
        return dataCenter.getLibrary().getProgram(programIndex);

    // A preset index can outlast a reload: with index 5 and only 4 presets left, the init program
    // is returned.
    if (mode == Mode::PresetProgram && presetIndex < dataCenter.getPresetLibrary().getPresetCount() &&
        programIndex < presetProgramCount)
        return dataCenter.getPresetLibrary().getPreset(presetIndex).getProgram(programIndex);

    return initProgram;
}

void CurrentProgramData::runChangeStep()
{
    if (mode != Mode::None && sender != nullptr)
        sender->sendCurrentProgram(getProgram());

    // Triggers before the next delivery merge: three quick selections send three programs, but the
    // observers may be told just once and then read the last one.
    triggerAsyncUpdate();
}

void CurrentProgramData::handleAsyncUpdate()
{
    notifyListeners([](CurrentProgramDataObserver& observer) { observer.currentProgramChanged(); });
}

void CurrentProgramData::changeListenerCallback(juce::ChangeBroadcaster*) { refreshIfLibrarySlot(); }
} // namespace x30417_data
