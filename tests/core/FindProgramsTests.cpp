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
    ProgramData program;
    juce::MemoryBlock block(program.getBinary().data(), program.getBinary().size());
    for (const auto& [offset, value] : bytes)
        block[static_cast<size_t>(offset)] = static_cast<char>(value);
    program.setBinary(block);
    program.setName(name);
    program.getInformation().setProgrammer(author);
    return program;
}

FoundProgram found(const ProgramData& program, Origin origin = Origin::file)
{
    FoundProgram entry;
    entry.program = program;
    entry.origin = origin;
    return entry;
}
} // namespace

TEST(FindPrograms, AQueryMatchesPartsOfNamesAndAuthorsAndWholeColumnWords)
{
    // SAW (vco1 2), NOISE1 (vco2 4), scale code 0 is 32, repeat on.
    const auto pad = makeProgram("Warm Pad 2", juce::String::fromUTF8("山田 太郎"),
                                 {{ProgramData::vco1Offset, 2},
                                  {ProgramData::vco2Offset, 4},
                                  {ProgramData::scaleOffset, 0},
                                  {ProgramData::repeatOffset, 1}});
    const auto repeat = pad.getRepeatText(); // "N BPM"
    ASSERT_TRUE(repeat.endsWith(" BPM"));
    const auto tempo = repeat.upToFirstOccurrenceOf(" ", false, false);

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
    EXPECT_TRUE(x30417_find::ProgramQuery::fieldsMatch(pad, "WARM", juce::String::fromUTF8("太郎")));
    EXPECT_FALSE(x30417_find::ProgramQuery::fieldsMatch(pad, juce::String::fromUTF8("太郎"), {}));
    EXPECT_TRUE(x30417_find::ProgramQuery::fieldsMatch(pad, {}, {}));
}

TEST(FindPrograms, DuplicatesAreTheSameSoundHeldTwiceByTheUsersOwnFiles)
{
    const auto bass = makeProgram("Bass", {}, {{ProgramData::vco1Offset, 3}});
    const auto bassRenamed = makeProgram("Old Bass", "someone", {{ProgramData::vco1Offset, 3}});
    const auto lead = makeProgram("Lead", {}, {{ProgramData::vco1Offset, 1}, {70, 9}});
    const auto initRenamed = makeProgram("Nothing Yet");
    const x30417_find::FoundPrograms programs{
        found(bass),                                 // 0
        found(lead, Origin::backup),                 // 1
        found(initRenamed),                          // 2: init sounds never group
        found(bassRenamed, Origin::installedPreset), // 3: the name and author do not count
        found(initRenamed, Origin::installedPreset), // 4
        found(bass, Origin::backup),                 // 5: a backup joins
        found(lead, Origin::currentLibrary),         // 6: with 1, backups and the library alone
        found(lead),                                 // 7: one own copy besides them: still no group
        found(bass, Origin::currentLibrary),         // 8
    };
    EXPECT_EQ(x30417_find::findDuplicateGroups(programs), (std::vector<x30417_find::DuplicateGroup>{{0, 3, 5, 8}}));
    EXPECT_TRUE(x30417_find::isInitSound(initRenamed));
    EXPECT_FALSE(x30417_find::isInitSound(bass));
}

TEST(FindPrograms, SimilarSoundsComeByHowFewBytesDifferOutsideTheName)
{
    const auto reference = makeProgram("Ref", {}, {{40, 1}, {41, 1}, {42, 1}});
    const x30417_find::FoundPrograms programs{
        found(makeProgram("Far", {}, {{50, 5}, {51, 5}, {52, 5}, {53, 5}})),           // 0: 7 bytes differ
        found(makeProgram("Init")),                                                    // 1: left out
        found(makeProgram("One off", {}, {{40, 1}, {41, 1}})),                         // 2: 1 byte
        found(makeProgram("Same sound, other name", {}, {{40, 1}, {41, 1}, {42, 1}})), // 3: 0
        found(makeProgram("Also one off", {}, {{40, 1}, {42, 1}}), Origin::backup),    // 4: 1
    };
    EXPECT_EQ(x30417_find::countDifferingBytes(programs[3].program, reference), 0);
    EXPECT_EQ(x30417_find::countDifferingBytes(programs[0].program, reference), 7);
    EXPECT_EQ(x30417_find::orderBySimilarity(programs, reference), (std::vector<size_t>{3, 2, 4, 0}));
}

TEST(FindPrograms, TheWalkFindsTheThreeKindsOnceWithoutHiddenFoldersOrLinks)
{
    pellix_test::TemporaryFolder root;
    const auto make = [](const juce::File& file)
    {
        EXPECT_TRUE(file.getParentDirectory().createDirectory());
        EXPECT_TRUE(file.replaceWithText("x"));
        return file;
    };
    const auto top = root / "collection";
    const auto in = [&](const char* path) { return top.getChildFile(path); };
    const auto library = make(in("a.plxlib"));
    const auto program = make(in("B.PLXPROG")); // any case
    make(in("notes.txt"));
    make(in(".plxlib")); // an extension alone is no name
    const auto preset = make(in("nested/deeper/c.plxpreset"));
    const auto outside = make((root / "outside").getChildFile("f.plxlib"));
    const auto hiddenFolder = in(".hidden");
    make(hiddenFolder.getChildFile("d.plxlib"));
#if JUCE_WINDOWS
    ASSERT_TRUE(SetFileAttributesW(hiddenFolder.getFullPathName().toWideCharPointer(), FILE_ATTRIBUTE_HIDDEN));
#else
    // Links out of the collection, to a folder and to a file, are not followed.
    ASSERT_TRUE(outside.getParentDirectory().createSymbolicLink(in("link-out"), false));
    ASSERT_TRUE(outside.createSymbolicLink(in("linked.plxlib"), false));
#endif

    // The collection twice and one of its folders again: each folder once.
    const std::vector<juce::File> places{top, top, in("nested"), outside, root / "missing"};
    EXPECT_EQ(x30417_find::CollectionWalk::findFiles(places),
              (std::vector<juce::File>{library, program, preset, outside}));

    // A stop asked for ends the walk with what it found so far.
    int checks = 0;
    const auto found = x30417_find::CollectionWalk::findFiles({top}, [&] { return ++checks > 2; });
    EXPECT_LT(found.size(), 3u);
    EXPECT_TRUE(x30417_find::CollectionWalk::findFiles({top}, [] { return true; }).empty());
}

TEST(FindPrograms, AScanReadsEachFileOnceUntilItChangesAndCountsWhatItCannotRead)
{
    pellix_test::TemporaryFolder folder;
    x30417_data::LibraryData library;
    library.getProgram(2) = makeProgram("Warm Pad", "me", {{ProgramData::vco1Offset, 2}});
    library.getProgram(2).getInformation().setComment("a comment the search does not keep");
    const auto live = folder / "Live.PLXLIB";
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(live), 0);
    const auto broken = folder / "broken.plxlib";
    ASSERT_TRUE(broken.replaceWithText("not an archive"));
    const auto backup = folder / "2027-01-04 21-02-07.plxlib";
    ASSERT_TRUE(live.copyFileTo(backup));

    x30417_find::CollectionScanner scanner;
    std::vector<std::pair<int, int>> steps;
    const std::vector<x30417_find::ScanFile> files{
        {live, Origin::file}, {broken, Origin::file}, {backup, Origin::backup}};
    auto result = scanner.scan(files, {}, [&](int done, int total) { steps.emplace_back(done, total); });
    EXPECT_EQ(result.filesRead, 3);
    EXPECT_EQ(result.unreadable, juce::StringArray(broken.getFullPathName()));
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(result.programs.size(), 28u) << "14 slots of each library";
    const auto& pad = result.programs[2];
    EXPECT_EQ(pad.program.getName(), "Warm Pad");
    EXPECT_EQ(pad.program.getInformation().getProgrammer(), "me");
    EXPECT_TRUE(pad.program.getInformation().getComment().isEmpty());
    EXPECT_EQ(x30417_find::describePlace(pad), "Live.PLXLIB A3");
    EXPECT_EQ(x30417_find::describePlace(result.programs[16]), "Backup 2027-01-04 21:02:07 A3");

    // Again: nothing changed, nothing is read; a changed file is read again.
    result = scanner.scan(files);
    EXPECT_EQ(result.filesRead, 0);
    EXPECT_EQ(result.filesKept, 3);
    EXPECT_EQ(result.programs.size(), 28u);
    library.getProgram(2).setName("Cold Pad");
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(live), 0);
    ASSERT_TRUE(live.setLastModificationTime(juce::Time::getCurrentTime() + juce::RelativeTime::minutes(1)));
    result = scanner.scan(files);
    EXPECT_EQ(result.filesRead, 1);
    EXPECT_EQ(result.programs[2].program.getName(), "Cold Pad");

    // A stop ends the scan with what it has.
    int checks = 0;
    result = scanner.scan(files, [&] { return ++checks > 1; });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.programs.size(), 14u);
}

TEST(FindPrograms, InstalledPresetsGiveTheirProgramsInUseAndTheOpenLibraryItsSlots)
{
    x30417_data::PresetLibrary presets;
    x30417_data::PresetData preset;
    preset.getInformation().name = "Factory";
    preset.getInformation().numOfProg = 12;
    preset.getProgram(11).setName("Last");
    presets.addPreset(preset);
    const auto found = x30417_find::CollectionScanner::takeInstalledPresets(presets);
    ASSERT_EQ(found.size(), 12u);
    EXPECT_EQ(found[11].presetIndex, 0);
    EXPECT_EQ(x30417_find::describePlace(found[11]), "Factory [012]");

    x30417_data::LibraryData library;
    const auto open = x30417_find::CollectionScanner::takeOpenLibrary(library);
    ASSERT_EQ(open.size(), 14u);
    EXPECT_EQ(x30417_find::describePlace(open[13], {"Sicherung", "Offen"}), "Offen B7");
}

TEST(FindPrograms, TheSearchNarrowsEachViewAndKeepsDuplicateGroupsWhole)
{
    const auto bass = makeProgram("Bass", {}, {{ProgramData::vco1Offset, 3}});
    const auto lead = makeProgram("Lead", {}, {{ProgramData::vco1Offset, 3}, {70, 1}});
    x30417_find::ProgramSearch search;
    search.setPrograms({found(bass), found(lead), found(makeProgram("Sub Bass", {}, {{ProgramData::vco1Offset, 3}})),
                        found(makeProgram("Pad"))});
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
    EXPECT_TRUE(search.getRows().empty());

    // Similar to Lead: itself, then the bass sounds; the init-like Pad is left out.
    search.setQuery({});
    search.showSimilarTo(1);
    EXPECT_EQ(indexes(), (std::vector<size_t>{1, 0, 2}));
    search.setQuery("sub");
    EXPECT_EQ(indexes(), (std::vector<size_t>{2}));
    // New programs end the comparison with one that may be gone.
    search.setPrograms({found(lead)});
    EXPECT_EQ(search.getView(), x30417_find::ProgramSearch::View::all);
}
