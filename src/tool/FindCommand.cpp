/*
 * Searches files for programs by name and author, or for sounds held more than once, and prints
 * the hits as text or JSON. The programs come either from the paths given or from the installed
 * presets and backups; both readers return batches and add to the same count of readable files and
 * list of unreadable ones. The batches are flattened into one list, and matching, grouping and
 * output all refer to programs by their index in it. The exit code tells a search without hits
 * from one that could read nothing.
 */
#include "product/data/PresetLibrary.h"
#include "product/file/LibraryBackups.h"
#include "product/file/PresetFileManager.h"
#include "product/find/CollectionScanner.h"
#include "product/find/CollectionWalk.h"
#include "product/find/DuplicateFinder.h"
#include "product/find/ProgramQuery.h"
#include "tool/Commands.h"
#include "tool/ToolOutput.h"

#include <algorithm>

namespace tool
{
const char* const findHelp =
    "usage: pellix-t9-tool find [--name TEXT] [--author TEXT] [--duplicates] [--json] [PATH...]\n"
    "\n"
    "Finds programs in library (.plxlib), program (.plxprog) and preset (.plxpreset) files\n"
    "and in every such file under the folders given (hidden folders and links left out).\n"
    "Without a PATH it searches the installed presets and the librarian's backups.\n"
    "One line per program, tab-separated: NAME AUTHOR PLACE.\n"
    "\n"
    "  --name TEXT     only programs whose name holds TEXT (case ignored)\n"
    "  --author TEXT   only programs whose author holds TEXT (case ignored)\n"
    "  --duplicates    only the same sounds held twice or more (equal apart from the name),\n"
    "                  each group whole when one of its programs matches, the line starting\n"
    "                  with the group's number\n"
    "  --json          the same as JSON\n"
    "\n"
    "Exit status: 0 when a program was found, 1 when none was, 2 on wrong use or when no\n"
    "file could be read.\n";

namespace
{
using x30417_find::FoundBatches;
using x30417_find::Origin;

void append(FoundBatches& to, const FoundBatches& batches) { to.insert(to.end(), batches.begin(), batches.end()); }

/** The installed presets and the backups, as the librarian keeps them. */
FoundBatches readOwnCollection(int& readable, juce::StringArray& unreadable)
{
    x30417_data::PresetLibrary presets;
    auto& installed = *x30417_file::PresetFileManager::getInstance();
    installed.loadIndex();
    unreadable.addArray(installed.loadInstalledPresets(presets));
    auto found = x30417_find::CollectionScanner::takeInstalledPresets(presets);
    // Counts the presets that were loaded, while the backups below are counted as files. The sum
    // serves only to tell whether anything was read at all.
    readable += presets.getPresetCount();

    std::vector<x30417_find::ScanFile> backups;
    for (const auto& backup : x30417_file::LibraryBackups().getBackups())
        backups.push_back({backup, Origin::backup});
    x30417_find::CollectionScanner scanner;
    const auto scanned = scanner.scan(backups);
    // The files read include those that failed: 5 files with 2 unreadable add 3.
    readable += scanned.filesRead - scanned.unreadable.size();
    unreadable.addArray(scanned.unreadable);
    append(found, scanned.batches);
    return found;
}

FoundBatches readPaths(const juce::StringArray& paths, int& readable, juce::StringArray& unreadable)
{
    std::vector<juce::File> places;
    // An absolute path stays as it is; a relative one is resolved against the working directory.
    for (const auto& path : paths)
        places.push_back(juce::File::getCurrentWorkingDirectory().getChildFile(path));
    std::vector<x30417_find::ScanFile> files;
    for (const auto& file : x30417_find::CollectionWalk::findFiles(places))
        files.push_back({file, Origin::file});
    x30417_find::CollectionScanner scanner;
    auto scanned = scanner.scan(files);
    readable += scanned.filesRead - scanned.unreadable.size();
    unreadable.addArray(scanned.unreadable);
    // A member of a local is not moved by a plain return, so without the move all batches would be
    // copied. This is why the result above is not const.
    return std::move(scanned.batches);
}

juce::var toJson(const x30417_find::FoundProgram& found, int group)
{
    auto* object = new juce::DynamicObject();
    // Group 0 stands for a search without duplicates, and the property is then left out.
    if (group > 0)
        object->setProperty("group", group);
    object->setProperty("name", found.getName());
    object->setProperty("author", found.author);
    object->setProperty("place", x30417_find::describePlace(found));
    // The source may be null or have no file; the object then has no file property, and the place
    // alone says where the program is.
    if (found.source != nullptr && found.source->file != juce::File())
        object->setProperty("file", found.source->file.getFullPathName());
    // The var shares ownership of the reference-counted object, which goes with its last holder.
    return juce::var(object);
}
} // namespace

int runFind(const Arguments& arguments)
{
    const auto name = arguments.get("name");
    const auto author = arguments.get("author");
    // An option that is absent also reads as empty text, so only has() tells "--name=" from no
    // name at all.
    if ((arguments.has("name") && name.isEmpty()) || (arguments.has("author") && author.isEmpty()))
        return usageError(findHelp);

    int readable = 0;
    juce::StringArray unreadable;
    const auto batches = arguments.positional.isEmpty() ? readOwnCollection(readable, unreadable)
                                                        : readPaths(arguments.positional, readable, unreadable);
    // Unreadable files only give warnings; the search goes on with the rest and the exit code does
    // not change for them.
    for (const auto& path : unreadable)
        warn("could not read " + path);
    // Tested before matching, so that 1 keeps meaning that files were read but held no match. The
    // 1 returned by failure() is dropped in favour of 2.
    if (readable == 0)
    {
        failure("no file could be read");
        return 2;
    }

    const auto found = x30417_find::listPrograms(batches);
    // Takes an index rather than a program, so that the same test serves the duplicate groups,
    // which hold indices, and the plain loop.
    const auto matches = [&](size_t index)
    { return x30417_find::ProgramQuery::fieldsMatch(found[index]->binary, found[index]->author, name, author); };

    // Each line: its group's number (duplicates) and the program.
    std::vector<std::pair<int, size_t>> lines;
    if (arguments.has("duplicates"))
    {
        int number = 0;
        for (const auto& group : x30417_find::findDuplicateGroups(found))
        {
            // One matching program keeps the whole group, so that its copies under other names are
            // listed too.
            if (std::none_of(group.begin(), group.end(), matches))
                continue;
            // Counted after the test, so the numbers have no gaps: if the second of three groups
            // has no match, the third is printed as 2.
            ++number;
            for (const auto index : group)
                lines.emplace_back(number, index);
        }
    }
    else
    {
        for (size_t i = 0; i < found.size(); ++i)
            if (matches(i))
                lines.emplace_back(0, i);
    }

    if (arguments.has("json"))
    {
        // Without hits this still prints an empty array, so that the output stays valid JSON while
        // the exit code is 1.
        juce::Array<juce::var> programs;
        for (const auto& [group, index] : lines)
            programs.add(toJson(*found[index], group));
        print(juce::JSON::toString(juce::var(programs)) + "\n");
    }
    else
    {
        for (const auto& [group, index] : lines)
            print((group > 0 ? juce::String(group) + "\t" : juce::String()) + found[index]->getName() + "\t" +
                  found[index]->author + "\t" + x30417_find::describePlace(*found[index]) + "\n");
    }
    return lines.empty() ? 1 : 0;
}
} // namespace tool
