/*
 * Carries out the commands that replace or clear library programs, steps through the undo history,
 * and decides whether the application may quit. Commands that would lose unsaved work go through
 * checkDiscard first and go on only when it returns 0. Clearing slots is undoable and so needs no
 * question, while a new library starts with an empty history.
 */
#include "product/application/LibraryCommands.h"

#include "application/ApplicationUndoManager.h"
#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "data/DataChangeBroadcaster.h"
#include "midi/MidiDeviceManager.h"
#include "platform/CZTRResource.h"
#include "product/action/InitializeProgramDataAction.h"
#include "product/application/FileDialogProcessor.h"
#include "product/application/LibrarianPrompts.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "product/file/PresetFileManager.h"
#include "product/midi/MidiCommunicationManager.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

namespace x30417_application
{
namespace
{
application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }
} // namespace

bool newLibrary()
{
    if (checkDiscard() != 0)
        return false;
    x30417_data::DataCenter::getInstance()->getLibrary().initialiseAll();
    data::DataChangeBroadcaster::getInstance()->triggerChange();
    application::DataEditStatus::getInstance()->clearEdited();
    // The reset above is no undoable action, so the observers of the current program are asked for
    // a refresh here.
    x30417_data::CurrentProgramData::getInstance()->refreshIfLibrarySlot();
    application::LastSavedFileStatus::getInstance()->setPath({});
    // The old steps belong to the replaced library and must not be applied to the new one.
    undoManager().clearUndoHistory();
    return true;
}

bool clearSelectedPrograms()
{
    const auto& slots = ui::SelectedProgramStatus::getInstance()->getSelectedSlots();
    if (slots.empty())
        return false;
    undoManager().beginNewTransaction("ClearProgramData");
    // All actions join the transaction begun above: with slots 2, 5 and 9 selected, a single Undo
    // brings back all three programs.
    for (const int slot : slots)
        undoManager().perform(new x30417_action::InitializeProgramDataAction(slot));
    return true;
}

bool undoEdit() { return undoManager().canUndo() && undoManager().undo(); }

bool redoEdit() { return undoManager().canRedo() && undoManager().redo(); }

namespace
{
/** Nothing stands in the way of quitting but the user's unsaved changes. */
bool nothingBusy()
{
    if (ui::ModalDialogState::getInstance()->isShowing())
        return false;
    // Looked up without creating, so asking about quitting does not start the communication
    // manager; when there is none, no transfer can be running.
    if (auto* communication = x30417_midi::MidiCommunicationManager::getInstanceWithoutCreating();
        communication != nullptr && communication->isBusy())
        return false;
    return midi::scanIdle; // a device search holds every port; it ends within two seconds
}
} // namespace

// The order matters: while something is busy, the user is not asked about unsaved changes for a
// quit that would be refused anyway.
bool mayQuit() { return nothingBusy() && checkDiscard() == 0; }

bool uninstallPresetsBeforeQuitting()
{
    if (! nothingBusy())
        return false;
    // One click would delete imported presets that may exist nowhere else.
    if (getPrompts().askOkCancel(getLocalizedString("UninstallPresetsTitle"),
                                 getLocalizedString("UninstallPresetsQuestion")) != application::Prompts::yes)
        return false;
    // Comes before the deletion, so a user who cancels here keeps the presets too.
    if (checkDiscard() != 0)
        return false;
    x30417_file::PresetFileManager::getInstance()->uninstallAllPresets();
    return true;
}
} // namespace x30417_application
