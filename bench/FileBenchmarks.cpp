// Speed of the file formats, for bench/run_benchmarks.py: reading and writing
// a preset file of 500 programs, reading a library file, reloading a preset
// folder, and the floor that zlib alone sets for writing. Prints one JSON line
// of samples per measurement (see BenchmarkOutput.h).
//
//   file_benchmarks make-files DIR                  sample files to measure on
//   file_benchmarks make-preset-folder CONFIG N     N presets installed under CONFIG
//   file_benchmarks read-preset FILE [--repeat R]
//   file_benchmarks read-library FILE [--repeat R]
//   file_benchmarks write-preset DIR [--repeat R]   without and with fsync, and zlib's floor
//   file_benchmarks reload CONFIG [--repeat R]      the installed presets under CONFIG
#include "BenchmarkOutput.h"

#include "file/MemoryBasedZipUncompressor.h"
#include "product/data/LibraryData.h"
#include "product/data/PresetLibrary.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/PresetFileManager.h"

#include <zlib.h>

#include <cstdlib>
#include <iostream>

namespace
{
// Every slot gets text derived only from its index, so repeated calls build the same library and
// sample files stay comparable between runs.
x30417_data::LibraryData sampleLibrary()
{
    x30417_data::LibraryData library;
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
    {
        library.getProgram(slot).setName("Bench " + std::to_string(slot));
        library.getProgram(slot).getInformation().setProgrammer("Someone");
        library.getProgram(slot).getInformation().setComment("A comment of moderate length for every program.");
    }
    return library;
}

// The id also ends up in the name: "BENCH-3" gives "Benchmark BENCH-3". Callers that install
// several presets pass a different id for each.
std::unique_ptr<x30417_data::PresetData> samplePreset(const juce::String& dataId)
{
    auto preset = std::make_unique<x30417_data::PresetData>();
    preset->getInformation().dataId = dataId;
    preset->getInformation().name = "Benchmark " + dataId;
    // Program names differ by index, "Program 0", "Program 1" and so on, while the programmer is
    // the same throughout. No comment is set here, unlike in sampleLibrary().
    for (int index = 0; index < x30417_data::presetProgramCount; ++index)
    {
        preset->getProgram(index).setName("Program " + std::to_string(index));
        preset->getProgram(index).getInformation().setProgrammer("Someone");
    }
    return preset;
}

/** The local file system without the durable flush, so that a write is
    compared with writers that do not flush either. */
class WithoutSync : public file::FileOperations
{
public:
    bool hasWriteAccess(const juce::File& f) override { return local.hasWriteAccess(f); }
    juce::File createUniqueFile(const juce::File& folder, const juce::String& prefix,
                                const juce::String& suffix) override
    {
        return local.createUniqueFile(folder, prefix, suffix);
    }
    // The one operation that differs from the local file system; all the others forward to it. A
    // JUCE output stream opens an existing file at its end, so the position is moved to 0 and the
    // rest cut off before writing. Without that, each repetition would append to the previous one.
    // The && chain stops at the first step that fails.
    bool writeAll(const juce::File& f, const void* data, size_t size) override
    {
        juce::FileOutputStream out(f);
        return out.openedOk() && out.setPosition(0) && out.truncate().wasOk() && out.write(data, size);
    }
    bool moveOver(const juce::File& source, const juce::File& target) override
    {
        return local.moveOver(source, target);
    }
    bool copyContent(const juce::File& source, const juce::File& target) override
    {
        return local.copyContent(source, target);
    }
    bool deleteFile(const juce::File& f) override { return local.deleteFile(f); }
    void copyPermissions(const juce::File& from, const juce::File& to) override { local.copyPermissions(from, to); }
    void giveNewFilePermissions(const juce::File& f) override { local.giveNewFilePermissions(f); }

private:
    // A reference to the shared instance, which this class does not own.
    file::FileOperations& local = file::FileOperations::local();
};

// Ends the process with status 1 and does not return, so callers carry on without a check of their
// own. std::exit does not unwind the stack: destructors of locals in run() and main() are skipped.
void fail(const juce::String& what)
{
    std::cerr << "file_benchmarks: " << what << "\n";
    std::exit(1);
}

/** The milliseconds zlib alone needs for the entries of an archive: each
    entry's CRC and raw deflate at level 5 (window 15, memory level 8), fed in
    chunks of 2048 bytes, on one compressor reset between entries. */
std::vector<double> zlibFloor(const juce::MemoryBlock& archive, int repeat)
{
    // The stream gets false for its copy flag and reads the caller's block directly, so the
    // archive has to stay alive while entries are read.
    MemoryBasedZipUncompressor entries(std::make_unique<juce::MemoryInputStream>(archive, false));
    std::vector<juce::MemoryBlock> contents;
    for (int i = 0; i < entries.getNumEntries(); ++i)
    {
        // A non-empty result is an error message. All entries are unpacked before the clock
        // starts, so decompression is not part of the samples.
        if (entries.uncompressEntry(i).isNotEmpty())
            fail("cannot read back the archive just written");
        contents.push_back(entries.getData(entries.getEntry(i).name));
    }

    // Zeroed because deflateInit2 reads the allocator fields, and null there selects zlib's own
    // allocation functions.
    z_stream stream{};
    // The negative window size asks for raw deflate, without zlib's header and checksum, which is
    // the form zip entries have.
    if (deflateInit2(&stream, 5, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        fail("zlib cannot start");
    // Allocated once and refilled from the front for each entry. The space is offered only once
    // per entry, so an entry's compressed form has to fit in this 1 MiB.
    std::vector<Bytef> output(1 << 20);
    // Gathers checksums and compressed sizes over all repetitions, which gives the timed work a
    // result that is used afterwards.
    size_t total = 0;
    auto samples = bench::millisecondsOf(
        repeat,
        [&]
        {
            for (const auto& content : contents)
            {
                const auto* data = static_cast<const Bytef*>(content.getData());
                const auto size = content.getSize();
                uLong crc = crc32(0, Z_NULL, 0);
                // The last chunk is whatever remains: 5000 bytes are taken as 2048, 2048 and 904.
                for (size_t done = 0; done < size; done += 2048)
                    crc = crc32(crc, data + done, static_cast<uInt>(std::min<size_t>(2048, size - done)));
                // Starts a new stream but keeps the compressor's memory and settings, so setup is
                // not paid for again with each entry. It also zeroes total_out, which is added per
                // entry below.
                deflateReset(&stream);
                stream.next_out = output.data();
                stream.avail_out = static_cast<uInt>(output.size());
                size_t done = 0;
                // The body runs at least once, so an empty entry still gets its Z_FINISH call and
                // produces a valid empty stream.
                do
                {
                    const auto take = std::min<size_t>(2048, size - done);
                    // next_in is not const in zlib's default declaration; deflate only reads from
                    // it.
                    stream.next_in = const_cast<Bytef*>(data + done);
                    stream.avail_in = static_cast<uInt>(take);
                    done += take;
                    // done already includes this chunk, so the last one carries Z_FINISH. With
                    // 5000 bytes, done is 2048 and 4096 with Z_NO_FLUSH, then 5000 with Z_FINISH;
                    // with exactly 4096 the second chunk finishes and no empty call follows.
                    deflate(&stream, done == size ? Z_FINISH : Z_NO_FLUSH);
                } while (done < size);
                total += crc + stream.total_out;
            }
        });
    deflateEnd(&stream);
    if (total == 0)
        fail("nothing compressed");
    return samples;
}

// Replaces the variable for the whole process. Both commands that use it do so before they first
// ask for the PresetFileManager instance, and that order has to stay so that folders looked up
// from then on lie under the given one.
void useConfigFolder(const juce::File& config)
{
    config.createDirectory();
    ::setenv("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
}

// Runs one command and returns the exit status. Needs at least two arguments, the command and a
// path, which main() checks.
int run(const juce::StringArray& args)
{
    const auto command = args[0];
    // A relative path is resolved against the working directory; an absolute one is taken as it
    // is.
    const juce::File path = juce::File::getCurrentWorkingDirectory().getChildFile(args[1]);
    // indexOf gives -1 when the option is absent, and then 10 runs are made. A missing or
    // non-numeric value reads as 0 and is raised to 1, so there is at least one sample.
    const auto repeatAt = args.indexOf("--repeat");
    const int repeat = repeatAt > 0 ? juce::jmax(1, args[repeatAt + 1].getIntValue()) : 10;

    if (command == "make-files")
    {
        path.createDirectory();
        // The writers return 0 for success.
        if (x30417_file::PresetFileWriter(*samplePreset("BENCH")).write(path.getChildFile("preset500.plxpreset")) !=
                0 ||
            x30417_file::LibraryFileWriter(sampleLibrary()).write(path.getChildFile("library.plxlib")) != 0)
            fail("cannot write the sample files");
        return 0;
    }
    if (command == "make-preset-folder")
    {
        useConfigFolder(path);
        auto& manager = *x30417_file::PresetFileManager::getInstance();
        // One scratch file, rewritten for each preset and then imported.
        const auto source = path.getChildFile("source.plxpreset");
        // A count of 3 installs BENCH-0 to BENCH-2. Without a count the argument reads as 0,
        // nothing is installed and only the folder is printed.
        for (int number = 0; number < args[2].getIntValue(); ++number)
            if (x30417_file::PresetFileWriter(*samplePreset("BENCH-" + juce::String(number))).write(source) != 0 ||
                ! manager.importPresetFile(source))
                fail("cannot install preset " + juce::String(number));
        source.deleteFile();
        std::cout << manager.getPresetFolder().getFullPathName() << "\n";
        return 0;
    }
    if (command == "read-preset")
    {
        // Filled again by each run, so later runs read into an object that already holds data.
        auto preset = std::make_unique<x30417_data::PresetData>();
        bench::printSamples("read preset 500 / ours", "ms",
                            bench::millisecondsOf(repeat,
                                                  [&]
                                                  {
                                                      if (x30417_file::PresetFileReader(*preset).read(path) != 0)
                                                          fail("cannot read " + path.getFullPathName());
                                                  }));
        return 0;
    }
    if (command == "read-library")
    {
        x30417_data::LibraryData library;
        bench::printSamples("read library / ours", "ms",
                            bench::millisecondsOf(repeat,
                                                  [&]
                                                  {
                                                      if (x30417_file::LibraryFileReader(library).read(path) != 0)
                                                          fail("cannot read " + path.getFullPathName());
                                                  }));
        return 0;
    }
    if (command == "write-preset")
    {
        path.createDirectory();
        const auto preset = samplePreset("BENCH");
        const auto target = path.getChildFile("written.plxpreset");
        // Passed to the writer in place of its default file operations, for the first measurement
        // only.
        WithoutSync withoutSync;
        bench::printSamples(
            "write preset 500 / ours", "ms",
            bench::millisecondsOf(repeat,
                                  [&]
                                  {
                                      if (x30417_file::PresetFileWriter(*preset, withoutSync).write(target) != 0)
                                          fail("cannot write " + target.getFullPathName());
                                  }));
        // The same work without the file, so the gap to the measurement above is the cost of
        // writing it.
        bench::printSamples("build preset 500 in memory / ours", "ms",
                            bench::millisecondsOf(repeat,
                                                  [&]
                                                  {
                                                      if (x30417_file::PresetFileWriter(*preset).build().isEmpty())
                                                          fail("cannot build the archive");
                                                  }));
        // The archive is built once, outside the timing. The temporary lives until zlibFloor()
        // returns, as its uncopied input stream needs.
        bench::printSamples("write preset 500 / zlib floor", "ms",
                            zlibFloor(x30417_file::PresetFileWriter(*preset).build(), repeat));
        bench::printSamples("write preset 500 with fsync / ours", "ms",
                            bench::millisecondsOf(repeat,
                                                  [&]
                                                  {
                                                      if (x30417_file::PresetFileWriter(*preset).write(target) != 0)
                                                          fail("cannot write " + target.getFullPathName());
                                                  }));
        return 0;
    }
    if (command == "reload")
    {
        useConfigFolder(path);
        auto& manager = *x30417_file::PresetFileManager::getInstance();
        // Taken once, before timing, to label the samples and to check each run against.
        const auto count = manager.getNumPresets();
        x30417_data::PresetLibrary presets;
        bench::printSamples("reload " + std::to_string(count) + " presets / ours", "ms",
                            bench::millisecondsOf(repeat,
                                                  [&]
                                                  {
                                                      // The same library is loaded into each time, so the
                                                      // check also demands that a reload replaces its
                                                      // presets: with 200 installed, the second run has to
                                                      // end at 200, not 400.
                                                      if (! manager.loadInstalledPresets(presets).isEmpty() ||
                                                          presets.getPresetCount() != count)
                                                          fail("cannot reload the presets");
                                                  }));
        return 0;
    }
    // Exits here; the return below only gives the function a value on every path.
    fail("unknown command " + command);
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    // Set up before any other JUCE object and, as the first local, destroyed last.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));
    // Status 2 means wrong usage, as opposed to 1 for a command that failed.
    if (args.size() < 2)
    {
        std::cerr << "usage: file_benchmarks COMMAND PATH [ARG] [--repeat R] (see the source)\n";
        return 2;
    }
    const auto result = run(args);
    // Destroys the remaining DeletedAtShutdown objects while JUCE is still initialised.
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
