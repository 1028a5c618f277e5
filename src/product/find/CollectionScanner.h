#pragma once

#include "product/data/LibraryData.h"
#include "product/data/PresetLibrary.h"
#include "product/find/FoundProgram.h"

#include <functional>
#include <map>

namespace x30417_find
{
/** A file to read in a scan, and what kind of place it is. */
struct ScanFile
{
    juce::File file;
    Origin origin = Origin::file;
};

/** Reads the programs of library, program and preset files (a preset gives its
    first NumOfProg programs) with the librarian's own readers. What it read of
    a file is kept with the file's size and time, so that a scan again reads
    only the files that changed since; the batches it gives are the ones it
    keeps, shared, not copies. A file that cannot be read is counted and
    named, never fatal. Not thread-safe: one scan at a time, on any thread. */
class CollectionScanner
{
public:
    struct Result
    {
        FoundBatches batches;         ///< one per file read, in the order of the files
        juce::StringArray unreadable; ///< the full paths of the files that could not be read
        int filesRead = 0;            ///< read from the disk in this scan
        int filesKept = 0;            ///< unchanged since an earlier scan: not read again
        bool stopped = false;
    };
    /** Asked between files; true stops the scan with what it found so far. */
    using StopCheck = std::function<bool()>;
    /** Told after each file: how many are done, of how many. */
    using ProgressListener = std::function<void(int done, int total)>;

    Result scan(const std::vector<ScanFile>& files, const StopCheck& shouldStop = {},
                const ProgressListener& progress = {});

    /** The programs of the installed presets, as the preset window lists them: a batch per preset. */
    static FoundBatches takeInstalledPresets(const x30417_data::PresetLibrary& presets);
    /** The 14 programs of the library the librarian has open. */
    static std::shared_ptr<const FoundBatch> takeOpenLibrary(const x30417_data::LibraryData& library);

private:
    struct KeptFile
    {
        juce::int64 size = -1;
        juce::Time modified;
        std::shared_ptr<const FoundBatch> batch; ///< none when the file could not be read
    };
    std::shared_ptr<const FoundBatch> read(const ScanFile& file);

    std::map<std::pair<juce::String, Origin>, KeptFile> kept;
    juce::StringPool authors;
};
} // namespace x30417_find
