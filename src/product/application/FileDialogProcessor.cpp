#include "product/application/FileDialogProcessor.h"

#include "product/application/FileOpenCommands.h"

#include "application/FileDiscardChecker.h"
#include "application/LastSavedFileStatus.h"
#include "file/FileExtensionChecker.h"
#include "file/FileResult.h"
#include "platform/CZTRResource.h"
#include "product/application/FileAccessProcessor.h"
#include "product/application/FileErrorAlerts.h"
#include "product/application/LibrarianPrompts.h"
#include "product/file/LibraryBackups.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

#include <algorithm>

namespace x30417_application
{
namespace
{
bool dialogShowing() { return ui::ModalDialogState::getInstance()->isShowing(); }

/** True for success; shows the alert of any other read result. */
bool readSucceeded(int readResult)
{
    if (readResult != file::ReadErrorNoError)
        showReadError(readResult);
    return readResult == file::ReadErrorNoError;
}

// The counterpart for writing, kept apart because write codes have their own success value and
// alert.
bool writeSucceeded(int writeResult)
{
    if (writeResult != file::WriteErrorNoError)
        showWriteError(writeResult);
    return writeResult == file::WriteErrorNoError;
}
} // namespace

// The callback does a full Save with a processor of its own. Its bool goes back to the checker and
// is false when the write fails, but also when the user cancels the file chooser.
int checkDiscard()
{
    return application::FileDiscardChecker(getPrompts(),
                                           [] { return FileDialogProcessor().saveLibraryToCurrentFile(); })
        .check();
}

std::optional<juce::File> FileDialogProcessor::chooseFileToRead(const char* titleKey, x30417_file::FileKind kind,
                                                                const juce::File& folder)
{
    return getPrompts().chooseFileToOpen(getLocalizedString(titleKey), x30417_file::wildcardOf(kind), folder);
}

juce::File FileDialogProcessor::suggestedFile(x30417_file::FileKind kind)
{
    // A library is offered under the name it has; anything else, or a library
    // never saved, as "Untitled" in the user's documents.
    const auto& current = application::LastSavedFileStatus::getInstance()->getPath();
    if (kind == x30417_file::FileKind::Library && current.isNotEmpty())
        return juce::File(current);
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    const auto folder =
        documents.isDirectory() ? documents : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    return folder.getChildFile(getLocalizedString("CommonUntitledFileName"));
}

std::optional<juce::File> FileDialogProcessor::chooseFileToWrite(const char* titleKey, x30417_file::FileKind kind)
{
    auto& prompts = getPrompts();
    const auto chosen =
        prompts.chooseFileToSave(getLocalizedString(titleKey), x30417_file::wildcardOf(kind), suggestedFile(kind));
    if (! chosen)
        return std::nullopt;

    // The extension is forced before asking, so the question names the file
    // that will really be replaced.
    const auto target = file::FileExtensionChecker(x30417_file::extensionOf(kind)).withExtension(*chosen);
    if (target.exists() && ! prompts.confirmOverwrite(target))
        return std::nullopt;
    return target;
}

std::optional<int> FileDialogProcessor::slotForProgramCommand()
{
    const auto& selection = *ui::SelectedProgramStatus::getInstance();
    // The order matters: getSlot is asked only when something is selected. A negative slot is
    // refused as well, so callers get 0 or higher.
    if (dialogShowing() || selection.getCount() == 0 || selection.getSlot(0) < 0)
        return std::nullopt;
    return selection.getSlot(0);
}

bool FileDialogProcessor::openLibraryWithDialog() { return openLibraryChosenIn("FileOpenLibraryTitle", {}); }

bool FileDialogProcessor::openBackupWithDialog()
{
    if (checkDiscard() != 0 || dialogShowing())
        return false;
    // The newest backup is the one wanted most: it comes first.
    auto backups = x30417_file::LibraryBackups().getBackups();
    std::reverse(backups.begin(), backups.end());
    const auto file = getPrompts().chooseBackup(getLocalizedString("BackupOpenTitle"), backups);
    if (! file)
        return false;
    return readSucceeded(FileAccessProcessor().openLibrary(file->getFullPathName()));
}

bool FileDialogProcessor::openLibraryChosenIn(const char* titleKey, const juce::File& folder)
{
    // The question comes before the chooser, so a user who saves the changes and then cancels the
    // chooser keeps the old library loaded, already saved.
    if (checkDiscard() != 0 || dialogShowing())
        return false;
    const auto file = chooseFileToRead(titleKey, x30417_file::FileKind::Library, folder);
    if (! file)
        return false;
    return readSucceeded(FileAccessProcessor().openLibrary(file->getFullPathName()));
}

bool FileDialogProcessor::saveLibraryToCurrentFile()
{
    // A known path is written without asking about replacement, so no dialog test is made on this
    // way. An empty path leads to saveLibraryAs, which makes the test itself.
    const auto path = application::LastSavedFileStatus::getInstance()->getPath();
    if (path.isEmpty())
        return saveLibraryAs();
    return writeSucceeded(FileAccessProcessor().saveLibrary(path));
}

bool FileDialogProcessor::saveLibraryAs()
{
    if (dialogShowing())
        return false;
    const auto file = chooseFileToWrite("FileSaveLibraryTitle", x30417_file::FileKind::Library);
    if (! file)
        return false;
    return writeSucceeded(FileAccessProcessor().saveLibrary(file->getFullPathName()));
}

bool FileDialogProcessor::loadProgramWithDialog()
{
    // The slot is fixed before the chooser opens, so a selection changed meanwhile does not
    // redirect the load.
    const auto slot = slotForProgramCommand();
    if (! slot)
        return false;
    const auto file = chooseFileToRead("FileLoadProgramTitle", x30417_file::FileKind::Program);
    if (! file)
        return false;
    return readSucceeded(FileAccessProcessor().loadProgram(file->getFullPathName(), *slot));
}

bool FileDialogProcessor::saveProgramWithDialog()
{
    const auto slot = slotForProgramCommand();
    if (! slot)
        return false;
    const auto file = chooseFileToWrite("FileSaveProgramTitle", x30417_file::FileKind::Program);
    if (! file)
        return false;
    return writeSucceeded(FileAccessProcessor().saveProgram(file->getFullPathName(), *slot));
}

bool FileDialogProcessor::makePresetWithDialog()
{
    if (dialogShowing())
        return false;
    const auto file = chooseFileToWrite("FileSavePresetTitle", x30417_file::FileKind::Preset);
    if (! file)
        return false;
    const auto information = getPrompts().editPresetInformation(getLocalizedString("PresetInformationEditTitle"));
    if (! information)
        return false;
    return writeSucceeded(FileAccessProcessor().makePreset(file->getFullPathName(), *information));
}

bool FileDialogProcessor::importPresetWithDialog()
{
    if (dialogShowing())
        return false;
    const auto file = chooseFileToRead("FileImportPresetTitle", x30417_file::FileKind::Preset);
    if (! file)
        return false;
    return importPresetAndTell(file->getFullPathName());
}
} // namespace x30417_application
