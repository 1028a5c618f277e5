/*
 * Checks how programs are collected from files, installed presets and the open library, and how
 * they are then matched, grouped and ranked. The grouping, similarity and search tests build
 * programs with makeProgram, hold them in a Collection and compare the indexes they get back with
 * a list written out by hand. Those indexes are positions in the flat list that listPrograms makes
 * from the batches, so the order of the add calls fixes the expected numbers. The walk and scan
 * tests work on real files in a temporary folder instead.
 */
#include "TestSupport.h"
#include "product/file/LibraryFile.h"
#include "product/find/CollectionScanner.h"
#include "product/find/CollectionWalk.h"
#include "product/find/DuplicateFinder.h"
#include "product/find/ProgramQuery.h"
#include "product/find/ProgramSearch.h"

#include <gtest/gtest.h>

#if JUCE_WINDOWS
#include <windows.h>
#endif

using x30417_data::ProgramData;
using x30417_find::FoundProgram;
using x30417_find::Origin;

namespace
{
/** The init program with a name, an author and some bytes changed. */
ProgramData makeProgram(const std::string& name, const juce::String& author = {},
                        std::initializer_list<std::pair<int, std::uint8_t>> bytes = {})
{
    // A default ProgramData holds the init sound, so a test only names the bytes in which its
    // sound departs from it.
    ProgramData program;
    juce::MemoryBlock block(program.getBinary().data(), program.getBinary().size());
    // The offsets index the block unchecked, so each one has to lie below the size of the binary.
    for (const auto& [offset, value] : bytes)
        block[static_cast<size_t>(offset)] = static_cast<char>(value);
    // The name is part of the binary, so the bytes go in first; setting the block after the name
    // would put the init name back.
    program.setBinary(block);
    program.setName(name);
    program.getInformation().setProgrammer(author);
    return program;
}

/** Found programs, each in a place of its own with the origin given. */
struct Collection
{
    x30417_find::FoundBatches batches;

    // Wraps the program in a batch of its own, at slot 0, so the n-th call gives the program with
    // index n - 1 in programs(). Returning the collection lets the calls be chained.
    Collection& add(const ProgramData& program, Origin origin = Origin::file)
    {
        x30417_find::FoundSource source;
        source.origin = origin;
        batches.push_back(std::make_shared<const x30417_find::FoundBatch>(
            source, std::vector<std::pair<int, ProgramData>>{{0, program}}));
        return *this;
    }
    // The pointers lead into the batches held here, so the collection has to outlive the list.
    std::vector<const FoundProgram*> programs() const { return x30417_find::listPrograms(batches); }
};
} // namespace

// The query is cut into words and each of them has to be found somewhere, in any order. "pad 3"
// fails because only "pad" is there, while "noise1 32" passes with its words taken from two
// different columns.
TEST(FindPrograms, AQueryMatchesPartsOfNamesAndAuthorsAndWholeColumnWords)
{
    // SAW (vco1 2), NOISE1 (vco2 4), scale code 0 is 32, repeat on.
    const auto pad = makeProgram("Warm Pad 2", juce::String::fromUTF8("山田 太郎"),
                                 {{ProgramData::vco1Offset, 2},
                                  {ProgramData::vco2Offset, 4},
                                  {ProgramData::scaleOffset, 0},
                                  {ProgramData::repeatOffset, 1}});
    // The tempo is taken from the program's own text, so the cases below hold whatever number a
    // repeat byte of 1 stands for.
    const auto repeat = pad.getRepeatText(); // "N BPM"
    ASSERT_TRUE(repeat.endsWith(" BPM"));
    const auto tempo = repeat.upToFirstOccurrenceOf(" ", false, false);

    // Name and author match on any part, so "RM PA" finds "Warm Pad", but "sa" does not find SAW.
    // "16" and "off" are false because the scale here is 32 and repeat is on.
    const std::pair<juce::String, bool> cases[] = {
        {"", true},
        {"warm", true},
        {"RM PA", true}, // two words, both held apart from case
        {"pad warm", true},
        {"pad 2", true},
        {"pad 3", false},
        {juce::String::fromUTF8("山田"), true},
        {juce::String::fromUTF8("太郎　warm"), true}, // an ideographic space parts words too
        {juce::String::fromUTF8("鈴木"), false},
        {"saw", true},
        {"sa", false}, // a column word counts whole
        {"noise1 32", true},
        {"noise2", false},
        {"16", false},
        {tempo + " bpm", true},
        {tempo + "BPM", true},
        {"off", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(x30417_find::ProgramQuery(text).matches(pad), expected) << text;

    // The command line's fields: each part in its own field.
    const auto fields = [&](const juce::String& name, const juce::String& author) {
        // The name is read from the binary, while the author is handed over separately because it
        // lives in the program information.
        return x30417_find::ProgramQuery::fieldsMatch(pad.getBinary(), pad.getInformation().getProgrammer(), name,
                                                      author);
    };
    EXPECT_TRUE(fields("WARM", juce::String::fromUTF8("太郎")));
    // The same author text would match as a free query; as a name it must not. An empty field sets
    // no condition, as the next check shows for both.
    EXPECT_FALSE(fields(juce::String::fromUTF8("太郎"), {}));
    EXPECT_TRUE(fields({}, {}));
}

// A group needs two copies among files and installed presets. Backups and the open library join
// such a group but cannot form one, even together with a single own copy.
TEST(FindPrograms, DuplicatesAreTheSameSoundHeldTwiceByTheUsersOwnFiles)
{
    const auto bass = makeProgram("Bass", {}, {{ProgramData::vco1Offset, 3}});
    const auto bassRenamed = makeProgram("Old Bass", "someone", {{ProgramData::vco1Offset, 3}});
    const auto lead = makeProgram("Lead", {}, {{ProgramData::vco1Offset, 1}, {70, 9}});
    // Added below as a file and as an installed preset, which would be enough for a group if init
    // sounds were not left out.
    const auto initRenamed = makeProgram("Nothing Yet");
    Collection collection;
    collection
        .add(bass)                                 // 0
        .add(lead, Origin::backup)                 // 1
        .add(initRenamed)                          // 2: init sounds never group
        .add(bassRenamed, Origin::installedPreset) // 3: the name and author do not count
        .add(initRenamed, Origin::installedPreset) // 4
        .add(bass, Origin::backup)                 // 5: a backup joins
        .add(lead, Origin::currentLibrary)         // 6: with 1, backups and the library alone
        .add(lead)                                 // 7: one own copy besides them: still no group
        .add(bass, Origin::currentLibrary);        // 8
    // Bass has own copies at 0 and 3, so 5 and 8 join them. Lead is at 1, 6 and 7, but only 7 is
    // an own copy, so it gives no group.
    EXPECT_EQ(x30417_find::findDuplicateGroups(collection.programs()),
              (std::vector<x30417_find::DuplicateGroup>{{0, 3, 5, 8}}));
    // A changed name does not stop a program from counting as the init sound.
    EXPECT_TRUE(x30417_find::isInitSound(initRenamed.getBinary()));
    EXPECT_FALSE(x30417_find::isInitSound(bass.getBinary()));
}

TEST(FindPrograms, SimilarSoundsComeByHowFewBytesDifferOutsideTheName)
{
    // The init sound differs from this reference in three bytes, so by distance alone it would
    // rank between the one-byte programs and Far.
    const auto reference = makeProgram("Ref", {}, {{40, 1}, {41, 1}, {42, 1}});
    Collection collection;
    collection
        .add(makeProgram("Far", {}, {{50, 5}, {51, 5}, {52, 5}, {53, 5}}))           // 0: 7 bytes differ
        .add(makeProgram("Init"))                                                    // 1: left out
        .add(makeProgram("One off", {}, {{40, 1}, {41, 1}}))                         // 2: 1 byte
        .add(makeProgram("Same sound, other name", {}, {{40, 1}, {41, 1}, {42, 1}})) // 3: 0
        .add(makeProgram("Also one off", {}, {{40, 1}, {42, 1}}), Origin::backup);   // 4: 1
    const auto programs = collection.programs();
    EXPECT_EQ(x30417_find::countDifferingBytes(programs[3]->binary, reference.getBinary()), 0);
    // Far keeps the init values at 40 to 42, which gives 3 differences, and changes 50 to 53,
    // which gives 4 more.
    EXPECT_EQ(x30417_find::countDifferingBytes(programs[0]->binary, reference.getBinary()), 7);
    // The distances are 7, 1, 0 and 1 for the indexes 0, 2, 3 and 4. The tie between 2 and 4 keeps
    // the list order, and a backup ranks like any other program.
    EXPECT_EQ(x30417_find::orderBySimilarity(programs, reference.getBinary()), (std::vector<size_t>{3, 2, 4, 0}));
}

TEST(FindPrograms, TheWalkFindsTheThreeKindsOnceWithoutHiddenFoldersOrLinks)
{
    pellix_test::TemporaryFolder root;
    const auto make = [](const juce::File& file)
    {
        // EXPECT is used because ASSERT can only stand in a function that returns void, and this
        // lambda returns the file.
        EXPECT_TRUE(file.getParentDirectory().createDirectory());
        EXPECT_TRUE(file.replaceWithText("x"));
        return file;
    };
    const auto top = root / "collection";
    const auto in = [&](const char* path) { return top.getChildFile(path); };
    const auto library = make(in("a.plxlib"));
    // The expected list has a before B, an order that a case-sensitive sort of the names would
    // turn round.
    const auto program = make(in("B.PLXPROG")); // any case
    make(in("notes.txt"));
    make(in(".plxlib")); // an extension alone is no name
    const auto preset = make(in("nested/deeper/c.plxpreset"));
    const auto outside = make((root / "outside").getChildFile("f.plxlib"));
    const auto hiddenFolder = in(".hidden");
    make(hiddenFolder.getChildFile("d.plxlib"));
#if JUCE_WINDOWS
    // A leading dot does not hide a folder on Windows, so the attribute has to be set there.
    ASSERT_TRUE(SetFileAttributesW(hiddenFolder.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_HIDDEN));
#else
    // Links out of the collection, to a folder and to a file, are not followed.
    ASSERT_TRUE(outside.getParentDirectory().createSymbolicLink(in("link-out"), false));
    // The link carries a matching extension, so only its being a link can keep it out of the
    // result.
    ASSERT_TRUE(outside.createSymbolicLink(in("linked.plxlib"), false));
#endif

    // The collection twice and one of its folders again: each folder once.
    const std::vector<juce::File> places{top, top, in("nested"), outside, root / "missing"};
    // A place may be a file itself, as with outside, and one that does not exist adds nothing. The
    // file in nested shows up once although three of the places lead to it.
    EXPECT_EQ(x30417_find::CollectionWalk::findFiles(places),
              (std::vector<juce::File>{library, program, preset, outside}));

    // A stop asked for ends the walk with what it found so far.
    int checks = 0;
    // The stop turns true at the third question. A full walk of top finds three files, so fewer
    // than three shows that it ended early without fixing how often the walk asks.
    const auto found = x30417_find::CollectionWalk::findFiles({top}, [&] { return ++checks > 2; });
    EXPECT_LT(found.size(), 3u);
    EXPECT_TRUE(x30417_find::CollectionWalk::findFiles({top}, [] { return true; }).empty());
}

TEST(FindPrograms, AScanReadsEachFileOnceUntilItChangesAndCountsWhatItCannotRead)
{
    pellix_test::TemporaryFolder folder;
    x30417_data::LibraryData library;
    // Slot index 2 is the third slot, which is shown as A3 further down.
    library.getProgram(2) = makeProgram("Warm Pad", "me", {{ProgramData::vco1Offset, 2}});
    const auto live = folder / "Live.PLXLIB";
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(live), 0);
    const auto broken = folder / "broken.plxlib";
    ASSERT_TRUE(broken.replaceWithText("not an archive"));
    const auto backup = folder / "2027-01-04 21-02-07.plxlib";
    ASSERT_TRUE(live.copyFileTo(backup));

    // The same scanner serves all the scans below, because it remembers what it has read from one
    // call to the next.
    x30417_find::CollectionScanner scanner;
    std::vector<std::pair<int, int>> steps;
    const std::vector<x30417_find::ScanFile> files{
        {live, Origin::file}, {broken, Origin::file}, {backup, Origin::backup}};
    auto result = scanner.scan(files, {}, [&](int done, int total) { steps.emplace_back(done, total); });
    // The broken file counts as read and moves the progress on, but it adds no programs.
    EXPECT_EQ(result.filesRead, 3);
    EXPECT_EQ(result.unreadable, juce::StringArray(broken.getFullPathName()));
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    auto programs = x30417_find::listPrograms(result.batches);
    // The checks below index into this list, so a wrong size has to end the test here.
    ASSERT_EQ(programs.size(), 28u) << "14 slots of each library";
    EXPECT_EQ(programs[2]->getName(), "Warm Pad");
    EXPECT_EQ(programs[2]->author, "me");
    EXPECT_EQ(x30417_find::describePlace(*programs[2]), "Live.PLXLIB A3");
    // Index 16 is 14 + 2, the third slot of the second library. The time shown comes from the file
    // name, with colons in place of the dashes.
    EXPECT_EQ(x30417_find::describePlace(*programs[16]), "Backup 2027-01-04 21:02:07 A3");

    // Again: nothing changed, nothing is read; a changed file is read again.
    const auto first = result.batches[0];
    result = scanner.scan(files);
    EXPECT_EQ(result.filesRead, 0);
    // The unreadable file is among the three, so a failed read is remembered as well.
    EXPECT_EQ(result.filesKept, 3);
    EXPECT_EQ(result.batches[0], first) << "what was read is shared, not read or copied again";
    library.getProgram(2).setName("Cold Pad");
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(live), 0);
    // Moving the time on by a minute makes the change visible even if both writes fall within the
    // resolution of the file time.
    ASSERT_TRUE(live.setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime::minutes(1)));
    result = scanner.scan(files);
    EXPECT_EQ(result.filesRead, 1);
    EXPECT_EQ(x30417_find::listPrograms(result.batches)[2]->getName(), "Cold Pad");

    // A stop ends the scan with what it has.
    int checks = 0;
    // The first question is answered no and the second yes, so one file gets through.
    result = scanner.scan(files, [&] { return ++checks > 1; });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.batches.size(), 1u);
}

TEST(FindPrograms, InstalledPresetsGiveTheirProgramsInUseAndTheOpenLibraryItsSlots)
{
    x30417_data::PresetLibrary presets;
    x30417_data::PresetData preset;
    preset.getInformation().name = "Factory";
    // Only the first twelve programs are in use, so the list ends with index 11, shown as [012]:
    // counted from one, with three digits.
    preset.getInformation().numOfProg = 12;
    preset.getProgram(11).setName("Last");
    presets.addPreset(preset);
    const auto batches = x30417_find::CollectionScanner::takeInstalledPresets(presets);
    const auto found = x30417_find::listPrograms(batches); // points into the batches
    ASSERT_EQ(found.size(), 12u);
    EXPECT_EQ(found[11]->source->presetIndex, 0);
    EXPECT_EQ(x30417_find::describePlace(*found[11]), "Factory [012]");

    x30417_data::LibraryData library;
    const auto open = x30417_find::CollectionScanner::takeOpenLibrary(library);
    ASSERT_EQ(open->getPrograms().size(), 14u);
    // Index 13 is 7 + 6, the seventh slot of the second bank. The second label given replaces the
    // default word for the open library.
    EXPECT_EQ(x30417_find::describePlace(open->getPrograms()[13], {"Sicherung", "Offen"}), "Offen B7");
}

TEST(FindPrograms, TheSearchNarrowsEachViewAndKeepsDuplicateGroupsWhole)
{
    const auto bass = makeProgram("Bass", {}, {{ProgramData::vco1Offset, 3}});
    // One byte apart from bass, so lead is close to it but no duplicate.
    const auto lead = makeProgram("Lead", {}, {{ProgramData::vco1Offset, 3}, {70, 1}});
    x30417_find::ProgramSearch search;
    Collection collection;
    collection.add(bass)
        .add(lead)
        .add(makeProgram("Sub Bass", {}, {{ProgramData::vco1Offset, 3}}))
        .add(makeProgram("Pad"));
    search.setBatches(collection.batches);
    // Reads the rows anew at each call. A row's index refers to the full program list, not to its
    // place among the rows shown.
    const auto indexes = [&]
    {
        std::vector<size_t> shown;
        for (const auto& row : search.getRows())
            shown.push_back(row.index);
        return shown;
    };
    EXPECT_EQ(indexes(), (std::vector<size_t>{0, 1, 2, 3}));
    search.setQuery("bass");
    EXPECT_EQ(indexes(), (std::vector<size_t>{0, 2}));

    // "Sub" matches one program of the group: the group shows whole, with its size.
    search.setQuery("sub");
    search.showDuplicatesOnly();
    EXPECT_EQ(indexes(), (std::vector<size_t>{0, 2}));
    EXPECT_EQ(search.getRows()[0].groupSize, 2);
    EXPECT_EQ(search.getNumGroupsShown(), 1);
    search.setQuery("lead");
    // Lead matches the query but belongs to no group, so the duplicates view has nothing to show.
    EXPECT_TRUE(search.getRows().empty());

    // Similar to Lead: itself, then the bass sounds; the init-like Pad is left out.
    search.setQuery({});
    search.showSimilarTo(1);
    // Lead is 0 bytes from itself and both bass sounds are 1 byte away, so those two keep their
    // list order.
    EXPECT_EQ(indexes(), (std::vector<size_t>{1, 0, 2}));
    search.setQuery("sub");
    EXPECT_EQ(indexes(), (std::vector<size_t>{2}));
    // New programs end the comparison with one that may be gone.
    search.setBatches(Collection().add(lead).batches);
    EXPECT_EQ(search.getView(), x30417_find::ProgramSearch::View::all);
}
