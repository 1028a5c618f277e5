#pragma once

#include "product/file/FileKinds.h"

#include <optional>

namespace x30417_application
{
/** The file commands that ask the user for a file (through the installed
    prompts) and then read or write it; failures are shown as error alerts.
    Each returns true when it did its work. Created on the stack. Message
    thread only. */
class FileDialogProcessor
{
public:
    virtual ~FileDialogProcessor() = default;

    /** Asks about unsaved changes, then for a library file to open. */
    bool openLibraryWithDialog();
    /** The same, with the chooser in the folder of the automatic backups. */
    bool openBackupWithDialog();
    /** Saves to the last-saved file, or asks for one when there is none yet. */
    bool saveLibraryToCurrentFile();
    /** Asks for a file name, forces ".plxlib" and saves. */
    bool saveLibraryAs();
    /** Loads a program file into the lowest selected slot. */
    bool loadProgramWithDialog();
    /** Saves the lowest selected slot as a program file (".plxprog" forced). */
    bool saveProgramWithDialog();
    /** Asks for a file name (".plxpreset" forced) and the preset's
        information, then writes the library as a preset. Only the editor's OK
        writes; cancelling or closing it writes nothing. */
    bool makePresetWithDialog();
    /** Asks for a preset file and imports it (error 22 when it cannot be). */
    bool importPresetWithDialog();

private:
    /** Asks for a file to write of a kind, with its extension forced, and
        whether to replace that very file when it exists. */
    static std::optional<juce::File> chooseFileToWrite(const char* titleKey, x30417_file::FileKind kind);
    /** What a save chooser offers for a kind of file. */
    static juce::File suggestedFile(x30417_file::FileKind kind);
    static std::optional<juce::File> chooseFileToRead(const char* titleKey, x30417_file::FileKind kind,
                                                      const juce::File& folder = {});
    bool openLibraryChosenIn(const char* titleKey, const juce::File& folder);
    /** The lowest selected slot, when the commands on one slot may run. */
    static std::optional<int> slotForProgramCommand();
};

/** Asks about unsaved changes, saving them as Save does when the user says
    Yes: 0 when the caller may go on, non-zero when it must stop. */
int checkDiscard();
} // namespace x30417_application
