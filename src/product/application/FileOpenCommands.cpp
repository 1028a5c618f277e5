/*
 * Runs the open, load and import commands: each checks what may stop it, lets a fresh
 * FileAccessProcessor do the reading, and turns the numeric result into a bool through one helper,
 * which also decides about the alert.
 */
#include "product/application/FileOpenCommands.h"

#include "file/FileResult.h"
#include "product/application/FileAccessProcessor.h"
#include "product/application/FileDialogProcessor.h"
#include "product/application/FileErrorAlerts.h"
#include "product/application/PresetCommands.h"
#include "ui/SelectedProgramStatus.h"

namespace x30417_application
{
namespace
{
bool succeeded(int readResult, ReadErrors errors)
{
    if (readResult == file::ReadErrorNoError)
        return true;
    if (errors == ReadErrors::show)
        showReadError(readResult);
    return false;
}
} // namespace

bool openLibraryAfterAsking(const juce::String& path, ReadErrors errors)
{
    // Asked before the file is touched, so cancelling leaves the library as it is.
    if (checkDiscard() != 0)
        return false;
    return succeeded(FileAccessProcessor().openLibrary(path), errors);
}

bool loadProgramIntoSelectedSlot(const juce::String& path, SlotSelection selection, ReadErrors errors)
{
    const auto& selected = *ui::SelectedProgramStatus::getInstance();
    // With slots 3 and 7 selected, atLeastOne loads into the first one and exactlyOne refuses
    // without an alert.
    const auto allowed = selection == SlotSelection::exactlyOne ? selected.getCount() == 1 : selected.getCount() > 0;
    if (! allowed)
        return false;
    return succeeded(FileAccessProcessor().loadProgram(path, selected.getSlot(0)), errors);
}

bool importPresetAndTell(const juce::String& path)
{
    if (! succeeded(FileAccessProcessor().importPreset(path), ReadErrors::show))
        return false;
    // A failed import has already returned, so its own error is not followed by this second alert.
    tellUnreadablePresets();
    return true;
}
} // namespace x30417_application
