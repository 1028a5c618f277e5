/*
 * Checks how whole libraries are backed up into a folder of files named by local time. backUp
 * compares the library with the newest backup, writes a new file only if they differ, and then
 * removes the oldest files beyond maximumKept; its result carries a status, the file concerned and
 * an error text. getBackups lists the folder from oldest to newest, and that order decides both
 * which file is compared and which is removed. The tests pass the time in where names matter, so
 * the names can be predicted, and use real temporary folders.
 */
#include "TestSupport.h"
#include "file/FileResult.h"
#include "product/file/LibraryBackups.h"
#include "product/file/LibraryFile.h"

#include <cstdlib>
#include <functional>
#include <optional>

using namespace x30417_data;
using namespace x30417_file;
using pellix_test::TemporaryFolder;
using Status = LibraryBackups::Result::Status;

namespace
{
// Two libraries with different prefixes differ in every slot, so backUp does not take one for the
// other. The comment contains a CR LF pair, which has to survive being written and read back.
LibraryData namedLibrary(const juce::String& prefix)
{
    LibraryData library;
    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto& program = library.getProgram(slot);
        program.setName((prefix + juce::String(slot)).toStdString());
        program.getInformation().setProgrammer("Author " + juce::String(slot));
        program.getInformation().setComment("line one\r\nline two " + juce::String(slot));
    }
    return library;
}

// Reads the file into a fresh library and compares slot by slot. A failed ASSERT leaves only this
// helper and not the calling test, so a file that cannot be read is reported once and the caller
// carries on.
void expectHolds(const juce::File& file, const LibraryData& expected)
{
    LibraryData read;
    ASSERT_EQ(LibraryFileReader(read).read(file), file::ReadErrorNoError) << file.getFullPathName();
    for (int slot = 0; slot < slotCount; ++slot)
    {
        const auto& a = read.getProgram(slot);
        const auto& b = expected.getProgram(slot);
        EXPECT_EQ(a.getBinary(), b.getBinary()) << slot;
        EXPECT_EQ(a.getInformation().getProgrammer(), b.getInformation().getProgrammer()) << slot;
        EXPECT_EQ(a.getInformation().getComment(), b.getInformation().getComment()) << slot;
    }
}

/** The file names joined, for readable failures. */
juce::String namesOf(const juce::Array<juce::File>& files)
{
    juce::StringArray names;
    for (const auto& file : files)
        names.add(file.getFileName());
    return names.joinIntoString(" | ");
}

// 15 December 2026, 09:41:07 local time (months count from 0).
const juce::Time morning(2026, 11, 15, 9, 41, 7, 0, true);

using ScopedEnvironment = pellix_test::ScopedEnvironmentVariable;

/** Local file operations whose writes fail halfway, as on a full disk. */
struct FailingWrites : file::FileOperations
{
    bool hasWriteAccess(const juce::File& f) override { return local().hasWriteAccess(f); }
    juce::File createUniqueFile(const juce::File& folder, const juce::String& p, const juce::String& s) override
    {
        return local().createUniqueFile(folder, p, s);
    }
    // Really writes the first half before it reports failure, so there is a partial file for the
    // backup code to clean up. The other operations pass straight through to the local ones.
    bool writeAll(const juce::File& f, const void* d, size_t n) override
    {
        local().writeAll(f, d, n / 2);
        return false;
    }
    bool moveOver(const juce::File& a, const juce::File& b) override { return local().moveOver(a, b); }
    bool copyContent(const juce::File& a, const juce::File& b) override { return local().copyContent(a, b); }
    bool deleteFile(const juce::File& f) override { return local().deleteFile(f); }
    void copyPermissions(const juce::File& a, const juce::File& b) override { local().copyPermissions(a, b); }
    void giveNewFilePermissions(const juce::File& f) override { local().giveNewFilePermissions(f); }
};
} // namespace

TEST(LibraryBackups, NamedByTheTimeWithANumberForTheSameSecond)
{
    TemporaryFolder folder;
    // Neither nested nor Backups exists yet; the first backUp has to create both.
    LibraryBackups backups((folder / "nested").getChildFile("Backups"));
    const juce::String expected[] = {"2026-12-15 09-41-07.plxlib", "2026-12-15 09-41-07 (2).plxlib",
                                     "2026-12-15 09-41-07 (3).plxlib"};
    for (int i = 0; i < 3; ++i)
    {
        // The prefix changes on every round because an equal library would not be written again.
        // The time stays the same, so the second and third files need the numbers 2 and 3.
        const auto library = namedLibrary("Take " + juce::String(i) + " ");
        const auto result = backups.backUp(library, morning);
        ASSERT_EQ(result.status, Status::written) << result.error;
        EXPECT_EQ(result.file.getFullPathName(), backups.getFolder().getChildFile(expected[i]).getFullPathName());
        expectHolds(result.file, library);
    }
    EXPECT_EQ(namesOf(backups.getBackups()), juce::StringArray(expected, 3).joinIntoString(" | "));

    // Month 0 is January. Month, day, hour, minute and second are all single digits, so each one
    // shows its leading zero.
    const auto result = backups.backUp(namedLibrary("Later "), juce::Time(2027, 0, 5, 3, 4, 5, 0, true));
    EXPECT_EQ(result.file.getFileName(), "2027-01-05 03-04-05.plxlib") << "every field is zero-padded";
}

TEST(LibraryBackups, AnUnchangedLibraryIsNotWrittenAgain)
{
    TemporaryFolder folder;
    LibraryBackups backups(folder.get());
    const auto library = namedLibrary("Same ");
    const auto first = backups.backUp(library, morning);
    ASSERT_EQ(first.status, Status::written) << first.error;

    // Tried in the same second and an hour later, because the content decides and not the clock.
    // The result then names the backup that already exists.
    for (const auto when : {morning, morning + juce::RelativeTime::hours(1)})
    {
        const auto again = backups.backUp(library, when);
        EXPECT_EQ(again.status, Status::unchanged);
        EXPECT_EQ(again.file.getFileName(), first.file.getFileName());
        EXPECT_EQ(backups.getBackups().size(), 1);
    }

    struct Case
    {
        const char* description;
        std::function<void(ProgramData&)> change;
    };
    const Case cases[] = {
        {"a byte outside the name",
         [](ProgramData& p)
         {
             juce::MemoryBlock binary(p.getBinary().data(), programBinarySize);
             // Flipping the lowest bit changes the byte whatever its value was.
             binary[70] = static_cast<char>(binary[70] ^ 1);
             p.setBinary(binary);
         }},
        {"the name", [](ProgramData& p) { p.setName("Renamed"); }},
        {"the programmer", [](ProgramData& p) { p.getInformation().setProgrammer("Someone else"); }},
        {"the comment", [](ProgramData& p) { p.getInformation().setComment("line one\r\nline two"); }},
    };
    for (const auto& testCase : cases)
    {
        // Works on a copy, so library stays as first backed up and can be written again at the end
        // of each round.
        auto changed = library;
        testCase.change(changed.getProgram(13));
        const auto newest = backups.getBackups().getLast();
        const auto result = backups.backUp(changed, morning);
        EXPECT_EQ(result.status, Status::written) << testCase.description;
        EXPECT_NE(result.file.getFileName(), newest.getFileName()) << testCase.description;
        expectHolds(result.file, changed);
        // Back to the unchanged library: it differs from the newest backup now.
        EXPECT_EQ(backups.backUp(library, morning).status, Status::written) << testCase.description;
    }

    // A newest backup that cannot be read is no proof of anything.
    const auto newest = backups.getBackups().getLast();
    ASSERT_TRUE(newest.replaceWithText("damaged"));
    const auto result = backups.backUp(library, morning);
    EXPECT_EQ(result.status, Status::written);
    // There were nine files: the first one and two for each of the four cases, numbered up to 9.
    // The damaged one is neither replaced nor reused, so the next number is 10.
    EXPECT_EQ(result.file.getFileName(), "2026-12-15 09-41-07 (10).plxlib");
}

TEST(LibraryBackups, KeepsTheNewestHundredAndNothingElseIsDeleted)
{
    TemporaryFolder folder;
    LibraryBackups backups(folder.get());
    const auto old = backups.backUp(namedLibrary("Old "), morning);
    ASSERT_EQ(old.status, Status::written) << old.error;
    // Fill up with copies at earlier seconds, so the first one written stays the newest.
    for (int i = 1; i < LibraryBackups::maximumKept; ++i)
    {
        // Spreads the copies over minutes and seconds from 08-00-01 on, so i = 61 gives 08-01-01.
        // All of them lie before 09-41-07.
        const auto copy = folder / juce::String::formatted("2026-12-15 08-%02d-%02d.plxlib", i / 60, i % 60);
        ASSERT_TRUE(old.file.copyFileTo(copy));
    }
    ASSERT_TRUE((folder / "notes.txt").replaceWithText("mine"));
    // Numbers start at 2, so a name with (1) is not one that backUp gives. Like notes.txt, it must
    // be neither counted nor deleted.
    ASSERT_TRUE((folder / "2026-12-15 08-00-00 (1).plxlib").replaceWithText("not a backup name"));
    const auto before = backups.getBackups();
    ASSERT_EQ(before.size(), LibraryBackups::maximumKept);
    ASSERT_EQ(before.getFirst().getFileName(), "2026-12-15 08-00-01.plxlib");

    // One file more than the limit, so exactly the oldest, 08-00-01, has to go.
    const auto result = backups.backUp(namedLibrary("New "), morning + juce::RelativeTime::seconds(1));
    ASSERT_EQ(result.status, Status::written) << result.error;
    auto expected = before;
    expected.remove(0);
    expected.add(result.file);
    EXPECT_EQ(namesOf(backups.getBackups()), namesOf(expected));
    EXPECT_FALSE(before.getFirst().exists());
    EXPECT_TRUE((folder / "notes.txt").existsAsFile());
    EXPECT_TRUE((folder / "2026-12-15 08-00-00 (1).plxlib").existsAsFile());

    // A clock set back makes the new backup the oldest; it is still kept.
    const auto early = backups.backUp(namedLibrary("Early "), morning - juce::RelativeTime::days(1));
    // The new file is a day older than the rest and would be the first to go if only age counted.
    // The one just written is spared, and the oldest of the others, 08-00-02, is deleted in its
    // place.
    ASSERT_EQ(early.status, Status::written) << early.error;
    EXPECT_TRUE(early.file.existsAsFile());
    EXPECT_EQ(backups.getBackups().size(), LibraryBackups::maximumKept);
    EXPECT_FALSE(expected.getFirst().exists());
}

TEST(LibraryBackups, OrderIsByTimeThenByNumber)
{
    struct Case
    {
        juce::StringArray created;
        juce::StringArray expected;
    };
    // Sorting the names as text would fail here: a space comes before a full stop, which would put
    // (2) ahead of the unnumbered file, and (10) would come before (9). The last case holds names
    // that are close but not exact, such as a number with a leading zero, a one-digit hour or an
    // upper-case extension, and only one of its files counts.
    const Case cases[] = {
        {{"2026-12-15 09-41-07 (2).plxlib", "2026-12-15 09-41-07.plxlib"},
         {"2026-12-15 09-41-07.plxlib", "2026-12-15 09-41-07 (2).plxlib"}},
        {{"2026-12-15 09-41-07 (10).plxlib", "2026-12-15 09-41-07 (9).plxlib", "2026-12-15 09-41-07 (2).plxlib"},
         {"2026-12-15 09-41-07 (2).plxlib", "2026-12-15 09-41-07 (9).plxlib", "2026-12-15 09-41-07 (10).plxlib"}},
        {{"2026-12-15 09-41-08.plxlib", "2026-12-15 09-41-07 (3).plxlib"},
         {"2026-12-15 09-41-07 (3).plxlib", "2026-12-15 09-41-08.plxlib"}},
        {{"2027-01-01 00-00-00.plxlib", "2026-12-31 23-59-59 (2).plxlib"},
         {"2026-12-31 23-59-59 (2).plxlib", "2027-01-01 00-00-00.plxlib"}},
        {{"notes.txt", "2026-12-15 09-41-07.plxlib.bak", ".2026-12-15 09-41-07.plxlib.1a2b.tmp",
          "2026-12-15 09-41-07 (1).plxlib", "2026-12-15 09-41-07 (02).plxlib", "2026-12-15 09-41-07 (x).plxlib",
          "2026-12-15 9-41-07.plxlib", "2026-12-15 09-41-07.PLXLIB", "2026-12-15 09-41-07 (2).plxlib"},
         {"2026-12-15 09-41-07 (2).plxlib"}},
    };
    for (const auto& testCase : cases)
    {
        TemporaryFolder folder;
        // The files are empty, so getBackups has to go by the names without reading any content.
        for (const auto& name : testCase.created)
            ASSERT_TRUE((folder / name).create()) << name;
        EXPECT_EQ(namesOf(LibraryBackups(folder.get()).getBackups()), testCase.expected.joinIntoString(" | "))
            << testCase.created.joinIntoString(" | ");
    }

    // A folder that does not exist gives an empty list and no error.
    EXPECT_TRUE(LibraryBackups(juce::File("/nonexistent/pellix/backups")).getBackups().isEmpty());
}

TEST(LibraryBackups, FailuresAreReportedAndLeaveNoBackup)
{
    TemporaryFolder folder;
    const auto plain = folder / "plain";
    ASSERT_TRUE(plain.replaceWithText("a file, not a folder"));
    // The parent is a plain file, so the folder cannot be created. backUp must report this in its
    // result, with the path in the error text, and must not throw.
    LibraryBackups underAFile(plain.getChildFile("Backups"));
    LibraryBackups::Result result;
    EXPECT_NO_THROW(result = underAFile.backUp(namedLibrary("Lost ")));
    EXPECT_EQ(result.status, Status::failed);
    EXPECT_TRUE(result.error.contains((plain.getChildFile("Backups")).getFullPathName())) << result.error;
    EXPECT_EQ(plain.loadFileAsString(), "a file, not a folder");

    // Declared before fullDisk, so it is still there for as long as fullDisk is.
    FailingWrites failingWrites;
    LibraryBackups fullDisk(folder / "Backups", failingWrites);
    result = fullDisk.backUp(namedLibrary("Lost "), morning);
    EXPECT_EQ(result.status, Status::failed);
    EXPECT_TRUE(result.error.isNotEmpty());
    // Hidden files are counted too, so a leftover temporary file whose name starts with a dot
    // would be noticed.
    EXPECT_EQ((folder / "Backups").getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0)
        << "no partial backup and no temporary file";
}

TEST(LibraryBackups, DefaultFolderIsInTheUsersLocalData)
{
    TemporaryFolder dataHome;
    // Has to be in place before the folder is asked for, since the expected path starts at the
    // directory named here. Asking only works out the path and creates nothing.
    const ScopedEnvironment environment("PELLIX_DATA_HOME", dataHome.get().getFullPathName().toRawUTF8());
    const auto folder = LibraryBackups::getDefaultFolder();
    EXPECT_EQ(folder.getFullPathName(),
              dataHome.get().getChildFile("VAKRA/VAKRA Pellix T9 Librarian/Backups").getFullPathName());
    EXPECT_FALSE(folder.exists()) << "not created";
}
