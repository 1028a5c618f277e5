#pragma once

#include "data/Singleton.h"
#include "file/FileOperations.h"
#include "product/data/PresetLibrary.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

namespace x30417_file
{
/** The preset folder ("Preset Data" beside the preferences file): a copy of
    every installed preset file, named after its DataID, and the index
    "PresetFileInformation.xml" that lists them in installation order. The index
    in memory is the reference; it is written back after every added preset.
    Message thread only. */
class PresetFileManager : public Singleton<PresetFileManager>, public juce::DeletedAtShutdown
{
public:
    ~PresetFileManager() override = default;

    /** The preset folder, created when missing. */
    juce::File getPresetFolder() const;
    juce::File getIndexFile() const;

    /** Reads the index; a missing or broken one gives an empty index. */
    bool loadIndex();
    bool saveIndex();

    int getNumPresets() const;
    /** The installed file's name of an index entry; empty when there is none. */
    juce::String getPresetFileName(int index) const;
    /** The installed file of an index entry; a default File when the entry
        names no plain file of the preset folder. */
    juce::File getPresetFile(int index) const;
    bool containsDataId(const juce::String& dataId) const;

    /** Installs a copy of a preset file, or replaces the installed copy with
        the same DataID. False when the file is no readable preset or the copy
        fails; an installed copy is then left as it was. */
    bool importPresetFile(const juce::File& presetFile, juce::String* importedDataId = nullptr);

    /** Installs a preset file held in memory (the factory presets), written
        once where it belongs. */
    bool installPresetData(const juce::MemoryBlock& presetFileBytes);

    /** Deletes the preset folder with the index; false when there was none. */
    bool uninstallAllPresets();

    /** Fills the list with every installed preset that can be read, in index
        order, and announces the change of the list. Returns the DataIDs the
        index gives for those that could not be read (missing or broken
        files), in index order: nothing else is known of them (an entry
        without a DataID is named by its installed file). */
    juce::StringArray loadInstalledPresets(x30417_data::PresetLibrary& presets);

    /** Tests substitute failing file operations. */
    void setFileOperations(file::FileOperations& newOperations) noexcept { operations = &newOperations; }

private:
    friend class Singleton<PresetFileManager>;
    PresetFileManager();

    juce::File presetFolderWithoutCreating() const;
    juce::String chooseInstalledFileName(const juce::String& dataId) const;
    bool copyIntoPresetFolder(const juce::File& source, const juce::File& target);
    /** Adds or replaces the installed copy of the preset with this DataID
        (`source` is where it comes from, when a file) and saves the index. */
    bool install(const juce::String& dataId, const juce::File& source,
                 const std::function<bool(const juce::File&)>& writeInstalledCopy);

    std::unique_ptr<juce::XmlElement> index;
    file::FileOperations* operations = &file::FileOperations::local();
};
} // namespace x30417_file
