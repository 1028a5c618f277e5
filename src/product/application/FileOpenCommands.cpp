/*
 * Runs the shared steps behind opening a library, loading a program and importing a preset. Each
 * command asks or checks first, then hands the path to a temporary FileAccessProcessor, and
 * succeeded() turns the result code into the returned bool, with or without an alert. The only
 * state kept here is the handler told of imported presets.
 */
#include "product/application/FileOpenCommands.h"

#include "file/FileResult.h"
#include "platform/CZTRResource.h"
#include "product/application/FileAccessProcessor.h"
#include "product/application/FileDialogProcessor.h"
#include "product/application/FileErrorAlerts.h"
#include "product/application/LibrarianPrompts.h"
#include "product/application/PresetCommands.h"
#include "ui/SelectedProgramStatus.h"

namespace x30417_application
{
namespace
{
std::function<void(const juce::String&)>& presetImported()
{
    // Built on the first call and empty until a handler is set; calling an empty std::function
    // throws, hence the test before it is used.
    static std::function<void(const juce::String&)> handler;
    return handler;
}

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
    if (checkDiscard() != 0)
        return false;
    return succeeded(FileAccessProcessor().openLibrary(path), errors);
}

bool loadProgramIntoSelectedSlot(const juce::String& path, SlotSelection selection, ReadErrors errors)
{
    const auto& selected = *ui::SelectedProgramStatus::getInstance();
    // Either rule guarantees a selected slot for getSlot(0) below. With two slots selected,
    // atLeastOne goes on, while exactlyOne returns false without an alert.
    const auto allowed = selection == SlotSelection::exactlyOne ? selected.getCount() == 1 : selected.getCount() > 0;
    if (! allowed)
        return false;
    return succeeded(FileAccessProcessor().loadProgram(path, selected.getSlot(0)), errors);
}

bool importPresetAndTell(const juce::String& path)
{
    juce::String dataId;
    if (! succeeded(FileAccessProcessor().importPreset(path, &dataId), ReadErrors::show))
        return false;
    if (presetImported())
        presetImported()(dataId);
    tellUnreadablePresets();
    return true;
}

bool importPresetAfterAsking(const juce::String& path)
{
    const auto question = getLocalizedString("ImportPresetQuestion").replace("%1", juce::File(path).getFileName());
    // Any answer but yes stops here, notShown included, so a run without an interface imports
    // nothing this way.
    if (getPrompts().askOkCancel(getLocalizedString("FileImportPresetTitle"), question) != application::Prompts::yes)
        return false;
    return importPresetAndTell(path);
}

void setPresetImportedHandler(std::function<void(const juce::String& dataId)> handler)
{
    presetImported() = std::move(handler);
}
} // namespace x30417_application
