/*
 * Describes the librarian's commands in one table and carries them out. The framework asks
 * getCommandInfo() for a command's name, shortcut, enabling and tick, which come from its table
 * row and from the current selection, undo history, preferences and windows. Invoking a command
 * lands in perform(), whose switch passes the work to the library, file, MIDI or window code. A
 * new command therefore needs a table row and a case in perform(), and its number must be unique,
 * since rows are looked up by it.
 */
#include "product/menu/ApplicationMenuCommands.h"

#include "application/ApplicationUndoManager.h"
#include "platform/CZTRResource.h"
#include "product/application/FileDialogProcessor.h"
#include "product/application/LibrarianPrompts.h"
#include "product/application/LibraryCommands.h"
#include "product/application/PreferencesCommand.h"
#include "product/application/ProgramClipboard.h"
#include "product/midi/MidiCommands.h"
#include "product/preferences/PreferencesData.h"
#include "product/ui/FindProgramsWindow.h"
#include "product/ui/MainWindowManager.h"
#include "product/ui/MidiMonitorWindow.h"
#include "product/ui/PresetWindow.h"
#include "ui/ApplicationQuit.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

namespace x30417_menu
{
namespace
{
// When a command can be chosen. isEnabled() turns a rule into yes or no; the last two rules enable
// like `always` and differ in that the menu item also carries a tick, which getCommandInfo() sets.
enum class Enabled
{
    always,
    oneSlot,
    anySlot,
    canUndo,
    canRedo,
    alwaysTicked, ///< always enabled, ticked by the preference of the same name
    presetWindow  ///< always enabled, ticked while the preset window is open
};

// One row of the table. A key of 0 means the command gets no default shortcut, and its modifiers
// are then not read.
struct Command
{
    CommandId id;
    const char* nameKey; ///< a key of the string table, or the fixed name itself
    const char* category;
    int key;
    int modifiers;
    Enabled rule;
};

// commandModifier is Ctrl on Windows and Linux and the Command key on macOS, so one table serves
// all platforms.
constexpr int ctrl = juce::ModifierKeys::commandModifier;
constexpr int ctrlShift = juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier;

// In the order the commands are registered.
constexpr Command commandTable[] = {
    {fileNew, "MenuFileNew", "File", 'n', ctrl, Enabled::always},
    {fileOpen, "MenuFileOpen", "File", 'o', ctrl, Enabled::always},
    {fileSave, "MenuFileSave", "File", 's', ctrl, Enabled::always},
    {fileSaveAs, "MenuFileSaveAs", "File", 's', ctrlShift, Enabled::always},
    {fileLoadProgram, "MenuFileLoadProgram", "File", 0, 0, Enabled::oneSlot},
    {fileSaveProgram, "MenuFileSaveProgram", "File", 0, 0, Enabled::oneSlot},
    {fileMakePreset, "MenuFileSavePreset", "File", 0, 0, Enabled::always},
    {fileQuit, "MenuFileExit", "File", 'q', ctrl, Enabled::always},
    {editUndo, "MenuEditUndo", "Edit", 'z', ctrl, Enabled::canUndo},
    {editRedo, "MenuEditRedo", "Edit", 'z', ctrlShift, Enabled::canRedo},
    {editCut, "MenuEditCut", "Edit", 'x', ctrl, Enabled::oneSlot},
    {editCopy, "MenuEditCopy", "Edit", 'c', ctrl, Enabled::oneSlot},
    {editPaste, "MenuEditPaste", "Edit", 'v', ctrl, Enabled::oneSlot},
    {editClear, "MenuEditClear", "Edit", 'k', ctrl, Enabled::anySlot},
    {midiReceiveLibrary, "MenuMidiReceiveLibrary", "MIDI", 'l', ctrl, Enabled::always},
    {midiSendLibrary, "MenuMidiWriteLibrary", "MIDI", 't', ctrl, Enabled::always},
    {midiReceivePrograms, "MenuMidiReceiveProgram", "MIDI", 0, 0, Enabled::anySlot},
    {midiSendPrograms, "MenuMidiWriteProgram", "MIDI", 0, 0, Enabled::anySlot},
    {optionPreferences, "MenuOptionPreferences", "Option", ',', ctrl, Enabled::always},
    {optionAbout, "MenuOptionAbout", "Option", 0, 0, Enabled::always},
    {optionUninstall, "MenuOptionInit", "Option", 0, 0, Enabled::always},
    {optionDebugWindow, "MenuOptionOpenDebugWindow", "Option", 0, 0, Enabled::always},
    {midiCompareWithInstrument, "MenuMidiCompareWithInstrument", "MIDI", 0, 0, Enabled::always},
    {midiOpenBackup, "MenuMidiOpenBackup", "MIDI", 0, 0, Enabled::always},
    {midiBackUpBeforeSending, "MenuMidiBackUpBeforeSending", "MIDI", 0, 0, Enabled::alwaysTicked},
    {midiVerifyAfterSending, "MenuMidiVerifyAfterSending", "MIDI", 0, 0, Enabled::alwaysTicked},
    {optionShowPresetWindow, "MenuOptionShowPresetWindow", "Option", 0, 0, Enabled::presetWindow},
    {midiSearchForInstrument, "MenuMidiSearchForInstrument", "MIDI", 0, 0, Enabled::always},
    {fileImportPreset, "MenuFileImportPresetFile", "File", 0, 0, Enabled::always},
    {editFindPrograms, "MenuEditFindPrograms", "Edit", 'f', ctrl, Enabled::always},
};

/** The preference a ticked command shows and flips (read with default false). */
const char* preferenceOf(juce::CommandID id)
{
    // A null result means the command has no preference tick. perform() uses the key without a
    // null check, so an id handled by its toggle case must have an entry here too.
    switch (id)
    {
    case midiBackUpBeforeSending:
        return "BackupBeforeSending";
    case midiVerifyAfterSending:
        return "VerifyAfterSending";
    default:
        return nullptr;
    }
}

const Command* findCommand(juce::CommandID id)
{
    // A plain scan is enough for a table this short. The pointer refers to a constant with static
    // lifetime, so callers may keep it; an unknown id gives null.
    for (const auto& command : commandTable)
        if (command.id == id)
            return &command;
    return nullptr;
}

bool isEnabled(Enabled rule)
{
    // Tested before the rules, so an open dialog disables even the commands marked `always`.
    if (ui::ModalDialogState::getInstance()->isShowing())
        return false;
    // The count decides the slot rules: with three programs selected, Clear (anySlot) is enabled
    // while Copy (oneSlot) is not; with none selected, both are disabled.
    const auto selected = ui::SelectedProgramStatus::getInstance()->getCount();
    auto& undoManager = *application::ApplicationUndoManager::getInstance();
    switch (rule)
    {
    case Enabled::always:
    case Enabled::alwaysTicked:
    case Enabled::presetWindow:
        return true;
    case Enabled::oneSlot:
        return selected == 1;
    case Enabled::anySlot:
        return selected >= 1;
    case Enabled::canUndo:
        return undoManager.canUndo();
    case Enabled::canRedo:
        return undoManager.canRedo();
    }
    // Each rule returns above; this answers for a value outside the enum.
    return false;
}
} // namespace

bool requestQuit()
{
    // Brought forward before mayQuit() runs, so the user sees the window the quit concerns. With
    // no main window the request simply goes on.
    if (auto* window = x30417_ui::MainWindowManager::getInstance()->getWindow())
        window->toFront(true);
    // A refusal ends here with nothing closed, and the caller learns of it from the false result.
    if (! x30417_application::mayQuit())
        return false;
    ui::quitApplication();
    return true;
}

juce::ApplicationCommandTarget* ApplicationMenuCommands::getNextCommandTarget()
{
    // The application's own target handles none of the librarian's commands.
    return juce::JUCEApplication::getInstance();
}

void ApplicationMenuCommands::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    // The framework registers exactly the ids added here, so a command without a table row can't
    // be reached through a menu or shortcut.
    for (const auto& command : commandTable)
        commands.add(command.id);
}

void ApplicationMenuCommands::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info)
{
    const auto* command = findCommand(id);
    // For an id without a row, info stays as the framework passed it.
    if (command == nullptr)
        return;
    auto name = getLocalizedString(command->nameKey);
    if (id == fileImportPreset || id == editFindPrograms)
        name << "..."; // it asks for more, as the other items that end so
    // setInfo() overwrites the flags with 0, which would wipe a tick or a disabled state set
    // earlier. setActive() and setTicked() therefore have to follow it.
    info.setInfo(name, {}, command->category, 0);
    if (command->key != 0)
        info.addDefaultKeypress(command->key, juce::ModifierKeys(command->modifiers));
    info.setActive(isEnabled(command->rule));
    // Read afresh on each request rather than remembered, so the tick follows the stored
    // preference whichever code changed it.
    if (const auto* key = preferenceOf(id))
        info.setTicked(x30417_preferences::PreferencesData::getInstance()->getBool(key, false));
    // The tick shows whether the window exists at this moment, not what a preference says.
    if (command->rule == Enabled::presetWindow)
        info.setTicked(x30417_ui::PresetWindowManager::getInstance()->getWindow() != nullptr);
}

bool ApplicationMenuCommands::perform(const InvocationInfo& info)
{
    // The disabled state may be out of date or bypassed by a direct call, so the dialog check is
    // repeated here. The selection and undo rules are not: the functions called below meet
    // whatever state there is.
    if (ui::ModalDialogState::getInstance()->isShowing())
        return true; // handled: nothing runs during a dialog

    // A command that ran counts as handled even when the user cancelled its
    // question or it failed and said so: the framework takes "not handled" for
    // a command nobody performs, and offers it to the next target.
    x30417_application::FileDialogProcessor files;
    switch (info.commandID)
    {
    case fileNew:
        x30417_application::newLibrary();
        return true;
    case fileOpen:
        files.openLibraryWithDialog();
        return true;
    case fileSave:
        files.saveLibraryToCurrentFile();
        return true;
    case fileSaveAs:
        files.saveLibraryAs();
        return true;
    case fileLoadProgram:
        files.loadProgramWithDialog();
        return true;
    case fileSaveProgram:
        files.saveProgramWithDialog();
        return true;
    case fileMakePreset:
        files.makePresetWithDialog();
        return true;
    case fileQuit:
        // The result is dropped on purpose: a quit that was refused still counts as handled.
        requestQuit();
        return true;
    case editUndo:
        return x30417_application::undoEdit(); // false when there was nothing to undo
    case editRedo:
        // As with undo, false when nothing was redone, which lets the framework try the next
        // target.
        return x30417_application::redoEdit();
    case editCut:
        x30417_application::cutProgram();
        return true;
    case editCopy:
        x30417_application::copyProgram();
        return true;
    case editPaste:
        x30417_application::pasteProgram();
        return true;
    case editClear:
        x30417_application::clearSelectedPrograms();
        return true;
    case midiReceiveLibrary:
        x30417_midi::receiveLibraryCommand();
        return true;
    case midiSendLibrary:
        x30417_midi::sendLibraryCommand();
        return true;
    case midiReceivePrograms:
        x30417_midi::receiveSelectedProgramsCommand();
        return true;
    case midiSendPrograms:
        x30417_midi::sendSelectedProgramsCommand();
        return true;
    case optionPreferences:
        x30417_application::editPreferences();
        return true;
    case optionAbout:
        x30417_application::getPrompts().showAbout();
        return true;
    case optionUninstall:
        if (auto* window = x30417_ui::MainWindowManager::getInstance()->getWindow())
            window->toFront(true);
        // This path quits directly instead of through requestQuit(), so mayQuit() isn't asked
        // here; the application stays open when the call returns false.
        if (x30417_application::uninstallPresetsBeforeQuitting())
            ui::quitApplication();
        return true;
    case optionDebugWindow:
        x30417_ui::MidiMonitorWindow::open();
        return true;
    case midiCompareWithInstrument:
        x30417_midi::compareWithInstrumentCommand();
        return true;
    case midiOpenBackup:
        files.openBackupWithDialog();
        return true;
    case midiBackUpBeforeSending:
    case midiVerifyAfterSending:
    {
        auto& preferences = *x30417_preferences::PreferencesData::getInstance();
        const auto* key = preferenceOf(info.commandID);
        // The default of false must match the one in getCommandInfo(). With nothing stored yet,
        // the item shows no tick and the first choice stores true; a different default here would
        // make that first click appear to do nothing.
        preferences.setBool(key, ! preferences.getBool(key, false)); // the menu reads the tick as it opens
        return true;
    }
    case fileImportPreset:
        files.importPresetWithDialog();
        return true;
    case midiSearchForInstrument:
        x30417_midi::searchForInstrumentCommand();
        return true;
    case editFindPrograms:
        x30417_ui::FindProgramsWindowManager::getInstance()->openWindow();
        return true;
    case optionShowPresetWindow:
    {
        // One item both opens and closes the window, using the same test as the tick, so a ticked
        // item closes and an unticked one opens.
        auto& presets = *x30417_ui::PresetWindowManager::getInstance();
        if (presets.getWindow() != nullptr)
            presets.requestClose(); // as its close button does: "ShowPresetWindow" becomes false
        else
            presets.openWindow();
        return true;
    }
    default:
        // Not one of ours: the framework goes on to getNextCommandTarget(), which is the
        // application object.
        return false;
    }
}
} // namespace x30417_menu
