#include "product/application/FileAccessProcessor.h"

#include "application/ApplicationUndoManager.h"
#include "application/DataEditStatus.h"
#include "application/LastSavedFileAction.h"
#include "application/LastSavedFileStatus.h"
#include "data/DataChangeBroadcaster.h"
#include "file/FileResult.h"
#include "product/action/SetLibraryDataAction.h"
#include "product/action/SetProgramDataAction.h"
#include "product/application/PresetCommands.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "product/data/PresetData.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/PresetFileManager.h"
#include "product/file/ProgramFile.h"

#include <memory>

namespace x30417_application
{
namespace
{
x30417_data::LibraryData& library() { return x30417_data::DataCenter::getInstance()->getLibrary(); }
application::ApplicationUndoManager& undoManager() { return *application::ApplicationUndoManager::getInstance(); }
} // namespace

int FileAccessProcessor::openLibrary(const juce::String& path)
{
    x30417_data::LibraryData opened;
    if (const auto result = x30417_file::LibraryFileReader(opened).read(juce::File(path));
        result != file::ReadErrorNoError)
        return result;

    // Made before the library changes, so that undo finds the path and the
    // edit mark of before the open.
    auto fileAction = std::make_unique<application::LastSavedFileAction>(path);
    // Starts one undo step that takes in both actions below, so a single undo reverts the library
    // and the path together.
    undoManager().beginNewTransaction("Receive Library");
    undoManager().perform(new x30417_action::SetLibraryDataAction(opened));
    // The release hands the action over to the undo manager, which owns it from here on.
    undoManager().perform(fileAction.release());
    data::DataChangeBroadcaster::getInstance()->triggerChange();
    x30417_data::CurrentProgramData::getInstance()->refreshIfLibrarySlot();
    return file::ReadErrorNoError;
}

int FileAccessProcessor::saveLibrary(const juce::String& path)
{
    if (const auto result = x30417_file::LibraryFileWriter(library()).write(juce::File(path));
        result != file::WriteErrorNoError)
        return result;
    // Saving changes no library data, so it stays out of the undo history: the path and the mark
    // are set directly.
    application::LastSavedFileStatus::getInstance()->setPath(path);
    application::DataEditStatus::getInstance()->clearEdited();
    return file::WriteErrorNoError;
}

int FileAccessProcessor::loadProgram(const juce::String& path, int slot)
{
    x30417_data::ProgramData loaded;
    if (const auto result = x30417_file::ProgramFileReader(loaded).read(juce::File(path));
        result != file::ReadErrorNoError)
        return result;

    // Begun only after a good read, so a failed load leaves the undo history alone.
    undoManager().beginNewTransaction("LoadProgram");
    undoManager().perform(new x30417_action::SetProgramDataAction(slot, loaded));
    return file::ReadErrorNoError;
}

int FileAccessProcessor::saveProgram(const juce::String& path, int slot)
{
    if (const auto result = x30417_file::ProgramFileWriter(library().getProgram(slot)).write(juce::File(path));
        result != file::WriteErrorNoError)
        return result;
    application::LastSavedFileStatus::getInstance()->announceAgain();
    return file::WriteErrorNoError;
}

int FileAccessProcessor::makePreset(const juce::String& path, const x30417_data::PresetInformation& information)
{
    auto preset = std::make_unique<x30417_data::PresetData>(); // init programs throughout
    preset->getInformation() = information;
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
    {
        // A reference into the preset, so clearing the information below leaves the library's own
        // program as it is. With 14 slots, indexes 0 to 13 are filled here and those from 14 on
        // stay init programs.
        auto& program = preset->getProgram(slot);
        program = library().getProgram(slot);
        program.getInformation() = {};
    }
    return x30417_file::PresetFileWriter(*preset).write(juce::File(path));
}

int FileAccessProcessor::importPreset(const juce::String& path, juce::String* importedDataId)
{
    if (! x30417_file::PresetFileManager::getInstance()->importPresetFile(juce::File(path), importedDataId))
        return file::ReadErrorFailedToImportPresetData;
    // The import itself succeeded: another installed preset that cannot be
    // read is no failure of it, and is told on its own.
    reloadPresets();
    return file::ReadErrorNoError;
}

// The qualified name picks the free function; unqualified, the member would call itself without
// end.
juce::StringArray FileAccessProcessor::reloadPresets() { return x30417_application::reloadPresets(); }
} // namespace x30417_application
