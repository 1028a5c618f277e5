/*
 * Turns files, installed presets and the open library into batches of found programs. A scan looks
 * each file up in `kept` and calls read() just for those that are new or changed, so a batch
 * passes from the map to the result as a shared pointer. The map and the author pool outlive a
 * scan and are changed without a lock. The two static functions touch neither and build new
 * batches at each call.
 */
#include "product/find/CollectionScanner.h"

#include "file/FileResult.h"
#include "product/file/FileKinds.h"
#include "product/file/LibraryBackups.h"

namespace x30417_find
{
// Gives null when the file cannot be read; scan() keeps that null as it would a batch.
std::shared_ptr<const FoundBatch> CollectionScanner::read(const ScanFile& scanFile)
{
    x30417_file::DataFileContents contents;
    const auto kind = x30417_file::kindIgnoringCase(scanFile.file);
    if (x30417_file::readDataFile(scanFile.file, kind, contents) != file::ReadErrorNoError)
        return {};

    // A preset counts by its programs in use: with 3 in use, numbers 0, 1 and 2 pass the test
    // below and 3 is dropped.
    auto count = static_cast<int>(contents.programs.size());
    if (kind == x30417_file::FileKind::Preset && contents.presetInformation)
        count = contents.presetInformation->getNumberOfProgramsInUse();
    std::vector<std::pair<int, x30417_data::ProgramData>> programs;
    for (auto& [number, program] : contents.programs)
        if (number < count)
            programs.emplace_back(number, std::move(program));
    FoundSource source;
    source.origin = scanFile.origin;
    source.file = scanFile.file;
    source.name = scanFile.origin == Origin::backup ? x30417_file::LibraryBackups::describe(scanFile.file)
                                                    : scanFile.file.getFileName();
    return std::make_shared<const FoundBatch>(std::move(source), programs, &authors);
}

CollectionScanner::Result CollectionScanner::scan(const std::vector<ScanFile>& files, const StopCheck& shouldStop,
                                                  const ProgressListener& progress)
{
    Result result;
    result.batches.reserve(files.size());
    const auto total = static_cast<int>(files.size());
    for (int i = 0; i < total; ++i)
    {
        if (shouldStop && shouldStop())
        {
            result.stopped = true;
            break;
        }
        const auto& scanFile = files[static_cast<size_t>(i)];
        const auto size = scanFile.file.getSize();
        const auto modified = scanFile.file.getLastModificationTime();
        // A new entry starts with size -1, which no file has, so a first look leads to a read. The
        // origin belongs in the key because the batch carries it, and a backup also gets another
        // display name.
        auto& known = kept[{scanFile.file.getFullPathName(), scanFile.origin}];
        if (known.size == size && known.modified == modified)
        {
            ++result.filesKept;
        }
        else
        {
            // Size and time were taken before the read, so a file written to meanwhile can still
            // show as changed at the next scan. A null batch is kept too: an unreadable file is
            // not tried again until it changes, yet each scan lists it.
            known = {size, modified, read(scanFile)};
            ++result.filesRead;
        }
        if (known.batch != nullptr)
            result.batches.push_back(known.batch);
        else
            result.unreadable.add(scanFile.file.getFullPathName());
        if (progress)
            progress(i + 1, total);
    }
    return result;
}

FoundBatches CollectionScanner::takeInstalledPresets(const x30417_data::PresetLibrary& presets)
{
    FoundBatches batches;
    for (int p = 0; p < presets.getPresetCount(); ++p)
    {
        const auto& preset = presets.getPreset(p);
        std::vector<std::pair<int, x30417_data::ProgramData>> programs;
        for (int q = 0; q < preset.getInformation().getNumberOfProgramsInUse(); ++q)
            programs.emplace_back(q, preset.getProgram(q));
        FoundSource source;
        source.origin = Origin::installedPreset;
        source.name = preset.getInformation().name;
        source.presetIndex = p;
        batches.push_back(std::make_shared<const FoundBatch>(std::move(source), programs));
    }
    return batches;
}

std::shared_ptr<const FoundBatch> CollectionScanner::takeOpenLibrary(const x30417_data::LibraryData& library)
{
    std::vector<std::pair<int, x30417_data::ProgramData>> programs;
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
        programs.emplace_back(slot, library.getProgram(slot));
    // The name stays empty: describePlace() uses its own words for this origin.
    FoundSource source;
    source.origin = Origin::currentLibrary;
    return std::make_shared<const FoundBatch>(std::move(source), programs);
}
} // namespace x30417_find
