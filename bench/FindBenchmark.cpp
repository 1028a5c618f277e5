// What finding programs in a user's collection costs: the full scan (the walk
// and the reading of every file) against the floor of reading the same files
// with the librarian's readers in a plain loop, the filter after each key
// press, and the memory the scan's results take. Prints JSON lines of samples
// for bench/run_benchmarks.py.
//
//   find_benchmark FOLDER [--repeat R]
#include "BenchmarkOutput.h"

#include "product/file/FileKinds.h"
#include "product/find/CollectionScanner.h"
#include "product/find/CollectionWalk.h"
#include "product/find/ProgramSearch.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace
{
double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::vector<x30417_find::ScanFile> filesUnder(const juce::File& folder)
{
    std::vector<x30417_find::ScanFile> files;
    for (const auto& file : x30417_find::CollectionWalk::findFiles({folder}))
        files.push_back({file, x30417_find::Origin::file});
    return files;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: find_benchmark FOLDER [--repeat R]\n";
        return 2;
    }
    const int repeat = argc >= 4 && std::string(argv[2]) == "--repeat" ? std::max(1, std::atoi(argv[3])) : 3;
    const juce::File folder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]));

    // What the Find Programs window holds after a scan: the scanner's copy of
    // what it read (so that a scan again reads only what changed) and the
    // search's programs with their names. Measured first, while the heap has
    // not yet grown for anything else.
    const auto before = residentMegabytes();
    x30417_find::CollectionScanner scanner;
    auto result = scanner.scan(filesUnder(folder));
    x30417_find::ProgramSearch search;
    search.setBatches(std::move(result.batches));
    const auto growth = residentMegabytes() - before;
    double keptBytes = 0;
    for (const auto* found : search.getPrograms())
        keptBytes +=
            80.0 + static_cast<double>(found->getName().getNumBytesAsUTF8() + found->author.getNumBytesAsUTF8() +
                                       x30417_find::describePlace(*found).getNumBytesAsUTF8());
    if (search.getPrograms().empty())
    {
        std::cerr << "find_benchmark: no programs under " << folder.getFullPathName() << "\n";
        return 1;
    }
    bench::printSamples("scan memory growth / ours", "MB", {growth});
    bench::printSamples("scan memory growth / programs kept", "MB", {keptBytes / (1024.0 * 1024.0)});
    bench::printSamples("programs found / ours", "programs", {static_cast<double>(search.getPrograms().size())});

    size_t programs = 0;
    bench::printSamples("scan collection / floor", "ms",
                        bench::millisecondsOf(repeat,
                                              [&]
                                              {
                                                  programs = 0;
                                                  for (const auto& file : filesUnder(folder))
                                                  {
                                                      x30417_file::DataFileContents contents;
                                                      x30417_file::readDataFile(
                                                          file.file, x30417_file::kindIgnoringCase(file.file),
                                                          contents);
                                                      programs += contents.programs.size();
                                                  }
                                              }));
    bench::printSamples("scan collection / ours", "ms",
                        bench::millisecondsOf(repeat,
                                              [&]
                                              {
                                                  x30417_find::CollectionScanner fresh; // reads every file
                                                  programs = fresh.scan(filesUnder(folder)).batches.size();
                                              }));

    // A user types "sound 123" and "author 5" letter by letter, and deletes
    // them again: each key press filters every program and makes the rows.
    std::vector<double> presses;
    for (const juce::String typed : {"sound 123", "author 5", "saw"})
    {
        for (int length = 1; length <= typed.length(); ++length)
            presses.push_back(bench::millisecondsOf(1, [&] { search.setQuery(typed.substring(0, length)); })[0]);
        for (int length = typed.length() - 1; length >= 0; --length)
            presses.push_back(bench::millisecondsOf(1, [&] { search.setQuery(typed.substring(0, length)); })[0]);
    }
    bench::printSamples("filter after a key press / ours", "ms", presses);
    return 0;
}
