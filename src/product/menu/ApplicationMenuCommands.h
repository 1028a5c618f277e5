#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x30417_menu
{
/** The command numbers shared by the menu bar, the shortcuts and the header buttons. */
enum CommandId : int
{
    fileNew = 1,
    fileOpen = 2,
    fileSave = 3,
    fileSaveAs = 4,
    fileLoadProgram = 5,
    fileSaveProgram = 6,
    fileMakePreset = 7,
    fileQuit = 8,
    editUndo = 9,
    editRedo = 10,
    editCut = 11,
    editCopy = 12,
    editPaste = 13,
    editClear = 14,
    midiReceiveLibrary = 15,
    midiSendLibrary = 16,
    midiReceivePrograms = 17,
    midiSendPrograms = 18,
    optionPreferences = 19,
    optionAbout = 21,
    optionUninstall = 22,
    optionDebugWindow = 23,
    // Beyond the basic librarian, at the end of the Send/Recv. menu.
    midiCompareWithInstrument = 100,
    midiOpenBackup = 101,
    midiBackUpBeforeSending = 102,
    midiVerifyAfterSending = 103,
    // Beyond the basic librarian, at the end of the Option menu.
    optionShowPresetWindow = 104,
    // Beyond the basic librarian, at the end of the Send/Recv. menu.
    midiSearchForInstrument = 105,
    // Beyond the basic librarian, in the File menu after the program items.
    fileImportPreset = 106,
    // Beyond the basic librarian, at the end of the Edit menu after a separator.
    editFindPrograms = 107
};

/** Every command of the librarian: its name, category, shortcut and enabling
    rule, and what it does. While a dialog is showing every command is disabled,
    and one invoked anyway does nothing. Message thread only. */
class ApplicationMenuCommands : public juce::ApplicationCommandTarget
{
public:
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID command, juce::ApplicationCommandInfo& info) override;
    bool perform(const InvocationInfo& info) override;
};

/** The quit request: the main window comes to the front, then the application
    quits unless a dialog, a transfer or a device search runs or the user keeps
    unsaved changes. True when the application is quitting. */
bool requestQuit();
} // namespace x30417_menu
