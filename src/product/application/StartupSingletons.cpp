/*
 * Calls getInstance on one singleton after another purely for its side effect of creating the
 * object, so the returned pointers are dropped. The sequence of the calls is what counts, because
 * it also settles the order of deletion. A constructor that asks for another singleton creates it
 * at that point, so a new getInstance call in a constructor can shift this order.
 */
#include "product/application/StartupSingletons.h"

#include "application/ApplicationUndoManager.h"
#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "application/PreferencesDataChangeBroadcaster.h"
#include "data/DataChangeBroadcaster.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "midi/MidiDeviceManager.h"
#include "platform/CZTRResource.h"
#include "product/application/ApplicationStartup.h"
#include "product/application/CurrentLanguageModel.h"
#include "product/application/DebugModeModel.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "product/file/PresetFileManager.h"
#include "product/midi/MidiCommunicationManager.h"
#include "product/preferences/PreferencesData.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

namespace x30417_application
{
void createSingletonsInStartupOrder(StartupInterfaceSteps* interfaceSteps)
{
    CZTRResource::getInstance();
    midi::MidiDeviceManager::getInstance();
    CurrentLanguageModel::getInstance();
    x30417_preferences::PreferencesData::getInstance();
    application::PreferencesDataChangeBroadcaster::getInstance();
    x30417_data::DataCenter::getInstance();
    // The marker files are looked for in the folder that holds the preferences file.
    DebugModeModel::getInstance()->readMarkerFiles(
        x30417_preferences::PreferencesData::getPreferencesFile().getParentDirectory());
    // The selection starts as slot 0, which the current program then takes;
    // the current program creates the undo manager.
    ui::SelectedProgramStatus::getInstance();
    x30417_data::CurrentProgramData::getInstance();
    ui::ModalDialogState::getInstance();
    // Without interface steps only the menus are left out; the objects after them are created just
    // the same.
    if (interfaceSteps != nullptr)
        interfaceSteps->createMenus();
    data::DataChangeBroadcaster::getInstance();
    data::PresetDataChangeBroadcaster::getInstance();
    application::DataEditStatus::getInstance();
    application::LastSavedFileStatus::getInstance();
    x30417_file::PresetFileManager::getInstance();
    // Created last and so deleted first at shut-down, while the MIDI device manager and the data
    // center still exist.
    x30417_midi::MidiCommunicationManager::getInstance();
}
} // namespace x30417_application
