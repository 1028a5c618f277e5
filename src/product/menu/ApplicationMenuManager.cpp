/*
 * Connects the commands to the menu bar and keeps their state current. The constructor registers
 * them and subscribes to the selection, dialog and undo objects, whose changes make the command
 * manager ask for each command's state again. Menus are built anew on request, so the modes in
 * force at that moment decide which extra items appear.
 */
#include "product/menu/ApplicationMenuManager.h"

#include "application/ApplicationUndoManager.h"
#include "platform/CZTRResource.h"
#include "product/application/DebugModeModel.h"

namespace x30417_menu
{
ApplicationMenuManager::ApplicationMenuManager()
{
    // Registering calls getCommandInfo() for each command, so the enabling rules already run here.
    commandManager.registerAllCommandsForTarget(&commands);
    // Makes invocations go to our commands first, whichever component has the focus.
    commandManager.setFirstCommandTarget(&commands);
    setApplicationCommandManagerToWatch(&commandManager);
    ui::SelectedProgramStatus::getInstance()->addListener(this);
    ui::ModalDialogState::getInstance()->addListener(this);
    application::ApplicationUndoManager::getInstance()->addChangeListener(this);
}

ApplicationMenuManager::~ApplicationMenuManager()
{
    // At shutdown these shared objects may already be gone. Asking without creating avoids
    // bringing one back just to unsubscribe from it.
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->removeChangeListener(this);
    if (auto* state = ui::ModalDialogState::getInstanceWithoutCreating())
        state->removeListener(this);
    if (auto* selection = ui::SelectedProgramStatus::getInstanceWithoutCreating())
        selection->removeListener(this);
    // The menu model must let go of the command manager before that member is destroyed.
    setApplicationCommandManagerToWatch(nullptr);
    commandManager.setFirstCommandTarget(nullptr);
}

juce::StringArray ApplicationMenuManager::getMenuBarNames()
{
    // The order fixes the indices that getMenuForIndex() switches on: File is 0, Option is 3.
    return {getLocalizedString("MenuCategoryFile"), getLocalizedString("MenuCategoryEdit"),
            getLocalizedString("MenuCategoryMidi"), getLocalizedString("MenuCategoryOption")};
}

juce::PopupMenu ApplicationMenuManager::getMenuForIndex(int topLevelMenuIndex, const juce::String&)
{
    // Command ids start at 1, so 0 can't be mistaken for one.
    constexpr int separator = 0;
    const auto& modes = *x30417_application::DebugModeModel::getInstance();
    std::vector<int> items;
    switch (topLevelMenuIndex)
    {
    case 0:
        items = {fileNew,         fileOpen,        fileSave,         fileSaveAs, separator,
                 fileLoadProgram, fileSaveProgram, fileImportPreset, separator};
        if (modes.isDeveloperMode())
            items.insert(items.end(), {fileMakePreset, separator});
        items.push_back(fileQuit);
        break;
    case 1:
        items = {editUndo, editRedo, separator, editCut, editCopy, editPaste, editClear, separator, editFindPrograms};
        break;
    case 2:
        items = {midiReceiveLibrary,        midiSendLibrary,  separator,
                 midiReceivePrograms,       midiSendPrograms, separator,
                 midiCompareWithInstrument, midiOpenBackup,   midiBackUpBeforeSending,
                 midiVerifyAfterSending,    separator,        midiSearchForInstrument};
        break;
    case 3:
        items = {optionPreferences, separator, optionAbout, separator, optionUninstall};
        if (modes.isDebugMode())
            items.insert(items.end(), {separator, optionDebugWindow});
        items.insert(items.end(), {separator, optionShowPresetWindow});
        break;
    default:
        // An index outside 0 to 3 leaves the list empty and yields an empty menu.
        break;
    }

    juce::PopupMenu menu;
    menu.setLookAndFeel(&menuLookAndFeel);
    for (const int item : items)
    {
        // The menu itself drops a separator that would open it or follow another.
        if (item == separator)
            menu.addSeparator();
        else
            menu.addCommandItem(&commandManager, item);
    }
    return menu;
}
} // namespace x30417_menu
