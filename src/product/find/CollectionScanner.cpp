#include "product/find/CollectionScanner.h"

#include "file/FileResult.h"
#include "product/file/FileKinds.h"

namespace x30417_find
{
namespace
{
/** Only what a search shows and compares is kept: the comment goes. */
FoundProgram makeFound(const x30417_data::ProgramData& program, Origin origin, int number)
{
    FoundProgram found;
    found.program = program;
    found.program.getInformation().setComment({});
    found.origin = origin;
    found.number = number;
    return found;
}

juce::String backupStamp(const juce::File& backup)
{
    // "YYYY-MM-DD HH-MM-SS (N)": the time's dashes become colons.
    auto text = backup.getFileNameWithoutExtension();
    if (text.length() >= 19 && text[13] == '-' && text[16] == '-')
        text = text.substring(0, 13) + ":" + text.substring(14, 16) + ":" + text.substring(17);
    return text;
}
} // namespace

juce::String describePlace(const FoundProgram& found, const PlaceWords& words)
{
    const auto slot = x30417_data::getSlotLabel(found.number);
    switch (found.origin)
    {
    case Origin::installedPreset:
        return found.source + juce::String::formatted(" [%03d]", found.number + 1);
    case Origin::backup:
        return words.backup + " " + found.source + " " + slot;
    case Origin::currentLibrary:
        return words.library + " " + slot;
    case Origin::file:
        break;
    }
    switch (x30417_file::kindIgnoringCase(found.file))
    {
    case x30417_file::FileKind::Preset:
        return found.source + juce::String::formatted(" [%03d]", found.number + 1);
    case x30417_file::FileKind::Program:
        return found.source;
    default:
        return found.source + " " + slot;
    }
}

CollectionScanner::KeptFile CollectionScanner::read(const ScanFile& scanFile, juce::int64 size,
                                                    juce::Time modified) const
{
    KeptFile result;
    result.size = size;
    result.modified = modified;
    x30417_file::DataFileContents contents;
    const auto kind = x30417_file::kindIgnoringCase(scanFile.file);
    if (x30417_file::readDataFile(scanFile.file, kind, contents) != file::ReadErrorNoError)
        return result;
    result.readable = true;

    auto count = static_cast<int>(contents.programs.size());
    if (kind == x30417_file::FileKind::Preset && contents.presetInformation)
        count = contents.presetInformation->getNumberOfProgramsInUse();
    const auto source = scanFile.origin == Origin::backup ? backupStamp(scanFile.file) : scanFile.file.getFileName();
    for (const auto& [number, program] : contents.programs)
    {
        if (number >= count)
            break;
        auto found = makeFound(program, scanFile.origin, number);
        found.file = scanFile.file;
        found.source = source; // one shared text for every program of the file
        result.programs.push_back(std::move(found));
    }
    return result;
}

CollectionScanner::Result CollectionScanner::scan(const std::vector<ScanFile>& files, const StopCheck& shouldStop,
                                                  const ProgressListener& progress)
{
    Result result;
    const auto total = static_cast<int>(files.size());
    for (int i = 0; i < total; ++i)
    {
        if (shouldStop && shouldStop())
        {
            result.stopped = true;
            break;
        }
        const auto& scanFile = files[static_cast<size_t>(i)];
        const auto path = scanFile.file.getFullPathName();
        const auto size = scanFile.file.getSize();
        const auto modified = scanFile.file.getLastModificationTime();
        auto known = kept.find(path);
        if (known != kept.end() && known->second.size == size && known->second.modified == modified)
        {
            ++result.filesKept;
        }
        else
        {
            known = kept.insert_or_assign(path, read(scanFile, size, modified)).first;
            ++result.filesRead;
        }
        if (! known->second.readable)
            result.unreadable.add(path);
        for (auto found : known->second.programs)
        {
            found.origin = scanFile.origin; // the same file may be a backup in one place and a file in another
            result.programs.push_back(std::move(found));
        }
        if (progress)
            progress(i + 1, total);
    }
    return result;
}

FoundPrograms CollectionScanner::takeInstalledPresets(const x30417_data::PresetLibrary& presets)
{
    FoundPrograms found;
    for (int p = 0; p < presets.getPresetCount(); ++p)
    {
        const auto& preset = presets.getPreset(p);
        const auto name = preset.getInformation().name;
        for (int q = 0; q < preset.getInformation().getNumberOfProgramsInUse(); ++q)
        {
            auto entry = makeFound(preset.getProgram(q), Origin::installedPreset, q);
            entry.presetIndex = p;
            entry.source = name;
            found.push_back(std::move(entry));
        }
    }
    return found;
}

FoundPrograms CollectionScanner::takeOpenLibrary(const x30417_data::LibraryData& library)
{
    FoundPrograms found;
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
        found.push_back(makeFound(library.getProgram(slot), Origin::currentLibrary, slot));
    return found;
}
} // namespace x30417_find
