#include "product/file/PresetFileManager.h"

#include "data/PresetDataChangeBroadcaster.h"
#include "file/FileResult.h"
#include "file/XmlDocumentFormat.h"
#include "product/file/PresetFile.h"
#include "product/preferences/PreferencesData.h"

namespace x30417_file
{
namespace
{
const juce::String indexElementName = "Pellix_PresetInformation";
const juce::String installedExtension = ".iplxpreset";

juce::String childText(const juce::XmlElement& parent, const char* tagName)
{
    const auto* child = parent.getChildByName(tagName);
    return child != nullptr ? child->getAllSubText() : juce::String();
}

/** Whether Windows takes the name for a device ("CON", "nul.txt"), with any
    extension and in any folder. */
bool isDeviceName(const juce::String& name)
{
    static const juce::StringArray devices{"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                           "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                           "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    return devices.contains(name.upToFirstOccurrenceOf(".", false, false).trimEnd(), true);
}

/** A name that means the same file on every system: no path, no home folder
    ("~name" to JUCE on Linux), no trailing dot or space (Windows drops them,
    so "a.iplxpreset." would be another preset's file) and no device. */
bool isPlainFileName(const juce::String& name)
{
    return name.isNotEmpty() && name != "." && name != ".." && name == juce::File::createLegalFileName(name) &&
           ! name.startsWithChar('~') && ! name.endsWithChar('.') && ! name.endsWithChar(' ') && ! isDeviceName(name);
}

/** How the user is told of an index entry: its DataID, or the name of its
    installed file when the index gives no DataID. */
juce::String nameOfEntry(const juce::XmlElement& entry)
{
    const auto dataId = childText(entry, "DataID");
    return dataId.isNotEmpty() ? dataId : childText(entry, "File");
}

/** The file of that name directly inside the folder; a default File when the
    name leads anywhere else (JUCE reads "~name" as a home folder, for one). */
juce::File childOf(const juce::File& folder, const juce::String& name)
{
    if (! isPlainFileName(name))
        return {};
    const auto file = folder.getChildFile(name);
    return file.getParentDirectory() == folder && file.getFileName() == name ? file : juce::File();
}
} // namespace

PresetFileManager::PresetFileManager() { loadIndex(); }

juce::File PresetFileManager::presetFolderWithoutCreating() const
{
    return x30417_preferences::PreferencesData::getApplicationFolder().getChildFile("Preset Data");
}

juce::File PresetFileManager::getPresetFolder() const
{
    const auto folder = presetFolderWithoutCreating();
    if (! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

juce::File PresetFileManager::getIndexFile() const
{
    return getPresetFolder().getChildFile("PresetFileInformation.xml");
}

bool PresetFileManager::loadIndex()
{
    index.reset();
    juce::MemoryBlock bytes;
    const auto file = getIndexFile();
    if (file.existsAsFile() && file.loadFileAsData(bytes))
        index = file::XmlDocumentFormat::parse(bytes);
    if (index == nullptr)
        index = std::make_unique<juce::XmlElement>(indexElementName);
    return true;
}

bool PresetFileManager::saveIndex()
{
    file::writeFileReplacingSafely(getIndexFile(), file::XmlDocumentFormat::toBytes(*index), *operations);
    return true;
}

int PresetFileManager::getNumPresets() const { return index->getNumChildElements(); }

juce::String PresetFileManager::getPresetFileName(int number) const
{
    const auto* entry = index->getChildElement(number);
    return entry != nullptr ? childText(*entry, "File") : juce::String();
}

juce::File PresetFileManager::getPresetFile(int number) const
{
    const auto name = getPresetFileName(number);
    // Installed files are plain names inside the preset folder; an index
    // edited to point elsewhere is not followed.
    return childOf(getPresetFolder(), name);
}

bool PresetFileManager::containsDataId(const juce::String& dataId) const
{
    for (const auto* entry : index->getChildIterator())
        if (entry->getChildByName("DataID") != nullptr && childText(*entry, "DataID") == dataId)
            return true;
    return false;
}

juce::String PresetFileManager::chooseInstalledFileName(const juce::String& dataId) const
{
    // Two DataIDs can make the same legal name ("a/b" and "ab"); the second then
    // gets a numbered name instead of overwriting the first one's file.
    auto base = juce::File::createLegalFileName(dataId);
    if (childOf(getPresetFolder(), base + installedExtension) == juce::File())
        base = "_" + base; // "~name", dots that would lead out of the folder, a device
    auto isUsed = [this](const juce::String& name)
    {
        for (const auto* entry : index->getChildIterator())
            if (childText(*entry, "File") == name)
                return true;
        return false;
    };

    auto name = base + installedExtension;
    for (int number = 2; isUsed(name); ++number)
        name = base + "_" + juce::String(number) + installedExtension;
    return name;
}

bool PresetFileManager::copyIntoPresetFolder(const juce::File& source, const juce::File& target)
{
    // Copy to a new file first and rename it over the target, so that a failed
    // copy never loses an installed preset.
    const auto temporary = operations->createUniqueFile(target.getParentDirectory(), ".import-", ".tmp");
    if (temporary == juce::File())
        return false;
    if (! operations->copyContent(source, temporary))
    {
        operations->deleteFile(temporary);
        return false;
    }
    operations->giveNewFilePermissions(temporary);
    if (! operations->moveOver(temporary, target))
    {
        operations->deleteFile(temporary);
        return false;
    }
    return true;
}

bool PresetFileManager::install(const juce::String& dataId, const juce::File& source,
                                const std::function<bool(const juce::File&)>& writeInstalledCopy)
{
    for (int number = 0; number < getNumPresets(); ++number)
    {
        const auto* entry = index->getChildElement(number);
        if (entry->getChildByName("DataID") == nullptr || childText(*entry, "DataID") != dataId)
            continue;

        const auto target = getPresetFile(number);
        if (target == juce::File())
            return false;
        if (target == source)
            return true;
        return writeInstalledCopy(target);
    }

    const auto target = getPresetFolder().getChildFile(chooseInstalledFileName(dataId));
    if (target != source && ! writeInstalledCopy(target))
        return false;

    auto* entry = index->createNewChildElement("Preset");
    entry->createNewChildElement("DataID")->addTextElement(dataId);
    entry->createNewChildElement("File")->addTextElement(target.getFileName());
    return saveIndex();
}

bool PresetFileManager::importPresetFile(const juce::File& presetFile, juce::String* importedDataId)
{
    auto scratch = std::make_unique<x30417_data::PresetData>();
    if (PresetFileReader(*scratch).read(presetFile) != file::ReadErrorNoError)
        return false;
    if (importedDataId != nullptr)
        *importedDataId = scratch->getInformation().dataId;
    return install(scratch->getInformation().dataId, presetFile,
                   [this, &presetFile](const juce::File& target) { return copyIntoPresetFolder(presetFile, target); });
}

bool PresetFileManager::installPresetData(const juce::MemoryBlock& presetFileBytes)
{
    // Read from memory and written once, safely, where it belongs: no
    // temporary copy to write, read back and delete on the way.
    auto scratch = std::make_unique<x30417_data::PresetData>();
    if (PresetFileReader(*scratch).read(std::make_unique<juce::MemoryInputStream>(presetFileBytes, false)) !=
        file::ReadErrorNoError)
        return false;
    return install(
        scratch->getInformation().dataId, {},
        [this, &presetFileBytes](const juce::File& target)
        { return file::writeFileReplacingSafely(target, presetFileBytes, *operations) == file::WriteErrorNoError; });
}

bool PresetFileManager::uninstallAllPresets()
{
    index = std::make_unique<juce::XmlElement>(indexElementName);
    const auto folder = presetFolderWithoutCreating();
    if (! folder.isDirectory())
        return false;
    return folder.deleteRecursively();
}

juce::StringArray PresetFileManager::loadInstalledPresets(x30417_data::PresetLibrary& presets)
{
    // One broken or missing file must not hide the presets after it.
    presets.clear();
    juce::StringArray unreadable;
    for (int number = 0; number < getNumPresets(); ++number)
    {
        auto preset = std::make_unique<x30417_data::PresetData>();
        if (PresetFileReader(*preset).read(getPresetFile(number)) == file::ReadErrorNoError)
            presets.addPreset(*preset);
        else
            unreadable.add(nameOfEntry(*index->getChildElement(number)));
    }
    data::PresetDataChangeBroadcaster::getInstance()->triggerChange();
    return unreadable;
}
} // namespace x30417_file
