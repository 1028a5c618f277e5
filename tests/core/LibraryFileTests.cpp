/*
 * Runs library files through complete save and load cycles on disk, and checks the archive layout,
 * the result codes and what survives a failure. Writers turn a LibraryData into a zip of program
 * binaries, program information and an index. Readers follow that index to fill the slots.
 * Hand-made archives supply the broken and unusual inputs, while injected file operations make
 * saves fail at chosen points. Most tests start from a library with recognisable names, so that
 * old, new and reset contents can be told apart afterwards.
 */
#include "FailingFileOperations.h"
#include "TestSupport.h"
#include "file/FileResult.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/MemoryBasedZipUncompressor.h"
#include "file/XmlDocumentFormat.h"
#include "product/data/InformationXml.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/ProgramFile.h"
#include "product/file/ZipLibraryFile.h"

#include <sys/stat.h>

using namespace x30417_data;
using namespace x30417_file;
using pellix_test::TemporaryFolder;

namespace
{
// Gives each slot its own name, programmer and comment, so a mixed-up slot is noticed. The
// Japanese prefix of the comment also sends text outside ASCII through the XML.
LibraryData namedLibrary(const juce::String& prefix)
{
    LibraryData library;
    for (int slot = 0; slot < slotCount; ++slot)
    {
        auto& program = library.getProgram(slot);
        program.setName((prefix + juce::String(slot)).toStdString());
        program.getInformation().setProgrammer("Author " + juce::String(slot));
        program.getInformation().setComment(juce::String::fromUTF8("コメント ") + juce::String(slot));
    }
    return library;
}

/** An archive of our layout with a hand-made index and chosen entries. */
struct ArchiveLayout
{
    juce::String product = "pellix t9";
    juce::String contents; // the children of Contents
    // Written in this order, and the test cases pick entries by position.
    std::vector<std::pair<juce::String, juce::MemoryBlock>> entries;
    bool withIndex = true;
    // When not empty, this replaces the whole index document, and product and contents are then
    // ignored.
    juce::String rawIndex;
};

// Uses the real XML writer, so these entries have the form that the reader expects.
juce::MemoryBlock programInfo(const juce::String& programmer)
{
    ProgramData program;
    program.getInformation().setProgrammer(programmer);
    return file::XmlDocumentFormat::toBytes(*ProgramInformationXmlReaderWriter().createXml(program));
}

juce::MemoryBlock programBinary(const std::string& name, size_t size = 80)
{
    ProgramData program;
    program.setName(name);
    juce::MemoryBlock block(program.getBinary().data(), 80);
    // Cuts the 80 bytes short or pads them with zeros: a size of 79 drops the last byte, and 1024
    // appends 944 zero bytes after an intact program.
    block.setSize(size, true);
    return block;
}

// The index refers to entries by file name, so the base given here must match the names used in
// the layout's entries: "Prog_000" points to Prog_000.prog_info and Prog_000.prog_bin.
juce::String programEntry(const juce::String& base)
{
    return "<ProgramData><Information>" + base + ".prog_info</Information><ProgramBinary>" + base +
           ".prog_bin</ProgramBinary></ProgramData>";
}

juce::File writeArchive(const juce::File& file, const ArchiveLayout& layout)
{
    MemoryBasedZipBuilder builder;
    for (const auto& [name, bytes] : layout.entries)
        builder.addEntry(name, bytes);
    if (layout.withIndex)
    {
        const auto index = layout.rawIndex.isNotEmpty()
                               ? layout.rawIndex
                               : "<VakraMSLibrarian_Data><Product>" + layout.product + "</Product><Contents>" +
                                     layout.contents + "</Contents></VakraMSLibrarian_Data>";
        builder.addEntry("FileInformation.xml", juce::MemoryBlock(index.toRawUTF8(), index.getNumBytesAsUTF8()));
    }
    juce::FileOutputStream out(file);
    // A FileOutputStream on an existing file starts at its end. Without the rewind and the
    // truncation, a second archive written to the same path would be appended to the first.
    out.setPosition(0);
    out.truncate();
    builder.writeToStream(out);
    return file;
}

// The smallest layout in which one program can be damaged while another stays intact. Binary and
// information alternate, so position 2 is the binary of the second program and position 3 its
// information; the cases that alter entries depend on this.
ArchiveLayout twoPrograms()
{
    ArchiveLayout layout;
    layout.contents = programEntry("Prog_000") + programEntry("Prog_001");
    layout.entries = {{"Prog_000.prog_bin", programBinary("Zero")},
                      {"Prog_000.prog_info", programInfo("A")},
                      {"Prog_001.prog_bin", programBinary("One")},
                      {"Prog_001.prog_info", programInfo("B")}};
    return layout;
}

using FailingOperations = pellix_test::FailingFileOperations;
} // namespace

TEST(LibraryFile, WritesTheDocumentedLayoutAndReadsItBack)
{
    TemporaryFolder folder;
    const auto file = folder / "init.plxlib";
    ASSERT_EQ(LibraryFileWriter(LibraryData()).write(file), file::WriteErrorNoError);

    MemoryBasedZipUncompressor archive(file);
    // Fourteen slots with two entries each, plus the index, make 29. Slot 13 therefore ends at
    // entry 2 * 13 + 1 = 27, and the index comes last at 28.
    ASSERT_EQ(archive.getNumEntries(), 29);
    EXPECT_EQ(archive.getEntry(0).name, "Prog_000.prog_bin");
    EXPECT_EQ(archive.getEntry(1).name, "Prog_000.prog_info");
    EXPECT_EQ(archive.getEntry(27).name, "Prog_013.prog_info");
    EXPECT_EQ(archive.getEntry(28).name, "FileInformation.xml");
    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        // In the packed date of the zip format, 0x4221 splits into year 33 counted from 1980,
        // month 1 and day 1. A fixed stamp keeps the time of saving out of the file, which the
        // byte comparison of two saves relies on.
        EXPECT_EQ(archive.getEntry(i).date, 0x4221);
        EXPECT_EQ(archive.getEntry(i).time, 0);
    }

    ASSERT_TRUE(archive.uncompressEntry(28).isEmpty());
    const auto index = archive.getData("FileInformation.xml");
    const auto text =
        juce::String::fromUTF8(static_cast<const char*>(index.getData()), static_cast<int>(index.getSize()));
    // Only the start of the text is compared, but exactly, including the CR LF line ends, the
    // blank line after the declaration and the two-space indentation.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VakraMSLibrarian_Data>\r\n"
                                "  <Product>pellix t9</Product>\r\n"
                                "  <Contents NumProgramData=\"14\" NumPresetInformation=\"0\">\r\n"
                                "    <ProgramData>\r\n"
                                "      <Information>Prog_000.prog_info</Information>\r\n"
                                "      <ProgramBinary>Prog_000.prog_bin</ProgramBinary>\r\n"
                                "    </ProgramData>\r\n"))
        << text;

    // The target starts with other names and authors, so finding initial programs and empty
    // programmers afterwards proves that the file replaced them.
    LibraryData read = namedLibrary("Old ");
    ASSERT_EQ(LibraryFileReader(read).read(file), file::ReadErrorNoError);
    for (int slot = 0; slot < slotCount; ++slot)
    {
        EXPECT_EQ(read.getProgram(slot).getBinary(), initProgramBinary);
        EXPECT_EQ(read.getProgram(slot).getInformation().getProgrammer(), "");
    }
}

TEST(LibraryFile, RoundTripKeepsEveryByteAndTheMetadata)
{
    TemporaryFolder folder;
    auto library = namedLibrary("Slot ");
    juce::MemoryBlock odd(80);
    // Fills the program with the values 255 down to 176. All have the top bit set, so any handling
    // of the binary as text or any clamping of values would show up.
    for (size_t i = 0; i < 80; ++i)
        odd[i] = static_cast<char>(255 - i);
    library.getProgram(5).setBinary(odd);

    ASSERT_EQ(LibraryFileWriter(library).write(folder / "a.plxlib"), 0);
    LibraryData read;
    ASSERT_EQ(LibraryFileReader(read).read(folder / "a.plxlib"), 0);
    for (int slot = 0; slot < slotCount; ++slot)
    {
        EXPECT_EQ(read.getProgram(slot).getBinary(), library.getProgram(slot).getBinary());
        EXPECT_EQ(read.getProgram(slot).getInformation().getProgrammer(),
                  library.getProgram(slot).getInformation().getProgrammer());
        EXPECT_EQ(read.getProgram(slot).getInformation().getComment(),
                  library.getProgram(slot).getInformation().getComment());
    }

    // The same library gives the same bytes every time.
    ASSERT_EQ(LibraryFileWriter(library).write(folder / "b.plxlib"), 0);
    juce::MemoryBlock first, second;
    (folder / "a.plxlib").loadFileAsData(first);
    (folder / "b.plxlib").loadFileAsData(second);
    EXPECT_EQ(first, second);
}

// Each case damages a fresh copy of the two-program archive in one respect and names the expected
// result. The slots must change only if the whole file was read successfully.
TEST(LibraryFile, ReadResultCodes)
{
    TemporaryFolder folder;
    struct Case
    {
        const char* description;
        std::function<void(ArchiveLayout&)> change;
        int expected;
    };
    // The two product cases fix how the name is matched: case matters, so "Pellix T9" is refused,
    // yet text after the name is accepted, as in "pellix t9 v2.1". Similarly a binary may be
    // longer than 80 bytes but not shorter.
    const Case cases[] = {
        {"complete", [](ArchiveLayout&) {}, file::ReadErrorNoError},
        {"no index", [](ArchiveLayout& s) { s.withIndex = false; }, file::ReadErrorFailedToParseXmlDocument},
        {"index not xml", [](ArchiveLayout& s) { s.rawIndex = "this is no XML"; },
         file::ReadErrorFailedToParseXmlDocument},
        {"wrong document element", [](ArchiveLayout& s) { s.rawIndex = "<Other><Product/><Contents/></Other>"; },
         file::ReadErrorInvalidXmlDocument},
        {"no contents",
         [](ArchiveLayout& s)
         { s.rawIndex = "<VakraMSLibrarian_Data><Product>pellix t9</Product></VakraMSLibrarian_Data>"; },
         file::ReadErrorInvalidXmlDocument},
        {"other product", [](ArchiveLayout& s) { s.product = "other synth"; }, file::ReadErrorDifferentTargetDevice},
        {"product in capitals", [](ArchiveLayout& s) { s.product = "Pellix T9"; },
         file::ReadErrorDifferentTargetDevice},
        {"product with suffix", [](ArchiveLayout& s) { s.product = "pellix t9 v2.1"; }, file::ReadErrorNoError},
        {"missing binary entry", [](ArchiveLayout& s) { s.entries.erase(s.entries.begin() + 2); },
         file::ReadErrorProgramDataMissing},
        {"79-byte binary", [](ArchiveLayout& s) { s.entries[2].second = programBinary("One", 79); },
         file::ReadErrorFailedToReadProgramBinary},
        {"1024-byte binary", [](ArchiveLayout& s) { s.entries[2].second = programBinary("One", 1024); },
         file::ReadErrorNoError},
        {"information not xml", [](ArchiveLayout& s) { s.entries[3].second = juce::MemoryBlock("<a", 2); },
         file::ReadErrorFailedToReadProgramInformation},
        {"information of another kind", [](ArchiveLayout& s) { s.entries[3].second = juce::MemoryBlock("<a/>", 4); },
         file::ReadErrorFailedToReadProgramInformation},
        {"incomplete index entry skipped",
         [](ArchiveLayout& s) { s.contents += "<ProgramData><Information>x</Information></ProgramData><Unknown/>"; },
         file::ReadErrorNoError},
        {"preset information missing",
         [](ArchiveLayout& s)
         { s.contents = "<PresetInformation><File>P.xml</File></PresetInformation>" + s.contents; },
         file::ReadErrorFailedToReadPresetInformation},
        {"preset information broken",
         [](ArchiveLayout& s)
         {
             s.contents = "<PresetInformation><File>P.xml</File></PresetInformation>" + s.contents;
             // Here the index names an entry that exists but holds no XML, which must give the
             // same code as an entry that is absent.
             s.entries.push_back({"P.xml", juce::MemoryBlock("no XML", 6)});
         },
         file::ReadErrorFailedToReadPresetInformation},
    };

    for (const auto& testCase : cases)
    {
        // Built anew for each case, because the change alters the layout in place.
        auto layout = twoPrograms();
        testCase.change(layout);
        const auto file = writeArchive(folder / "case.plxlib", layout);
        LibraryData library = namedLibrary("Keep ");
        EXPECT_EQ(LibraryFileReader(library).read(file), testCase.expected) << testCase.description;
        // On failure slot 0 must still hold its old name, even in cases where only the second
        // program is damaged and the first could have been read. This catches a reader that stores
        // programs as it goes.
        const auto expectedName = testCase.expected == file::ReadErrorNoError ? "Zero" : "Keep 0";
        EXPECT_EQ(library.getProgram(0).getName(), expectedName) << testCase.description;
    }

    // A file that cannot be opened at all is not a format problem.
    LibraryData library;
    EXPECT_EQ(LibraryFileReader(library).read(folder / "missing.plxlib"), file::ReadErrorOpenFile);
    EXPECT_EQ(LibraryFileReader(library).read(folder.get()), file::ReadErrorOpenFile) << "a folder";
    ProgramData program;
    EXPECT_EQ(ProgramFileReader(program).read(folder / "missing.plxprog"), file::ReadErrorOpenFile);
    (folder / "text.plxlib").replaceWithText("not a zip archive");
    // The file opens without trouble, so the failure is reported as one of unpacking and not of
    // opening.
    EXPECT_EQ(LibraryFileReader(library).read(folder / "text.plxlib"), file::ReadErrorFailedToUncompressZipFile);
}

TEST(LibraryFile, IndexOrderDecidesSlots)
{
    TemporaryFolder folder;
    auto layout = twoPrograms();
    // Only the index is reversed; the archive entries keep their order and names. The digits in an
    // entry name therefore have no say in the slot: Prog_001, listed first, goes to slot 0.
    layout.contents = programEntry("Prog_001") + programEntry("Prog_000");
    const auto file = writeArchive(folder / "swapped.plxlib", layout);

    LibraryData library = namedLibrary("Old ");
    ASSERT_EQ(LibraryFileReader(library).read(file), 0);
    EXPECT_EQ(library.getProgram(0).getName(), "One");
    EXPECT_EQ(library.getProgram(0).getInformation().getProgrammer(), "B");
    EXPECT_EQ(library.getProgram(1).getName(), "Zero");
    EXPECT_EQ(library.getProgram(2).getName(), "init") << "slots the file does not fill are reset";
    EXPECT_EQ(library.getProgram(2).getInformation().getProgrammer(), "Author 2") << "their metadata stays";
}

// The library reader accepts program and preset files as well, since they share the archive form.
// A single program fills slot 0 and the other slots are reset.
TEST(LibraryFile, ProgramAndPresetFilesOpenAsLibraries)
{
    TemporaryFolder folder;
    ProgramData single;
    single.setName("Single");
    ASSERT_EQ(ProgramFileWriter(single).write(folder / "one.plxprog"), 0);
    // One binary, one information entry and the index.
    EXPECT_EQ(MemoryBasedZipUncompressor(folder / "one.plxprog").getNumEntries(), 3);

    LibraryData library = namedLibrary("Old ");
    ASSERT_EQ(LibraryFileReader(library).read(folder / "one.plxprog"), 0);
    EXPECT_EQ(library.getProgram(0).getName(), "Single");
    EXPECT_EQ(library.getProgram(1).getName(), "init");

    auto preset = std::make_unique<PresetData>();
    for (int i = 0; i < presetProgramCount; ++i)
        preset->getProgram(i).setName("Preset " + std::to_string(i));
    preset->getInformation().dataId = "ID";
    ASSERT_EQ(PresetFileWriter(*preset).write(folder / "p.plxpreset"), 0);
    ASSERT_EQ(LibraryFileReader(library).read(folder / "p.plxpreset"), 0);
    // A preset holds more programs than a library has slots. The surplus must not disturb the
    // read, and the last slot gets the preset's program with the same index.
    EXPECT_EQ(library.getProgram(13).getName(), "Preset 13");
}

TEST(LibraryFile, ArchivesOfOtherZipToolsAreRead)
{
    for (const auto* name : {"foreign-stored.plxlib", "foreign-descriptors.plxlib"})
    {
        LibraryData library;
        ASSERT_EQ(LibraryFileReader(library).read(pellix_test::testDataFile(name)), 0) << name;
        for (int slot = 0; slot < slotCount; ++slot)
        {
            EXPECT_EQ(library.getProgram(slot).getName(), juce::String::formatted("Foreign %02d", slot)) << name;
            // The sample files cycle through the six texts by slot number, so slot 7 expects the
            // entry at 7 % 6 = 1, "SQU.".
            const char* const vco1[] = {"TRI.", "SQU.", "SAW", "CHO1", "CHO2", "MUTE"};
            EXPECT_EQ(library.getProgram(slot).getVco1Text(), vco1[slot % 6]) << name;
            EXPECT_EQ(library.getProgram(slot).getInformation().getProgrammer(), "Tool " + juce::String(slot));
            // The line break inside the comment has to come through as CR LF, not reduced to a
            // single character.
            EXPECT_EQ(library.getProgram(slot).getInformation().getComment(), "line one\r\nline two");
        }
    }
}

// The counterpart of reading foreign archives: unzip and Python's zipfile module judge the files
// written here, so an error shared by our own writer and reader cannot hide. Both programs must be
// installed on the machine that runs the test.
TEST(LibraryFile, OtherZipToolsReadOurArchives)
{
#ifdef _WIN32
    GTEST_SKIP() << "the zip tools it runs are the Linux machine's";
#endif
    TemporaryFolder folder;
    const auto file = folder / "ours.plxlib";
    ASSERT_EQ(LibraryFileWriter(namedLibrary("Slot ")).write(file), 0);

    juce::ChildProcess unzip;
    ASSERT_TRUE(unzip.start(juce::StringArray{"unzip", "-t", file.getFullPathName()}));
    // Reading all output waits for the process to end, so the exit code asked for afterwards is
    // the final one.
    const auto unzipOutput = unzip.readAllProcessOutput();
    EXPECT_EQ(unzip.getExitCode(), 0u) << unzipOutput;
    EXPECT_TRUE(unzipOutput.contains("No errors detected")) << unzipOutput;

    // The archive path arrives as sys.argv[1]. testzip() returns None if each entry matches its
    // checksum, and bytes 16 to 21 of program 3 must spell its name, "Slot 3". A failed assertion
    // ends the script with a non-zero exit code and its output is added to the test message.
    const juce::String script = "import sys, zipfile\n"
                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                "assert z.testzip() is None\n"
                                "names = z.namelist()\n"
                                "assert names[0] == 'Prog_000.prog_bin' and names[-1] == 'FileInformation.xml'\n"
                                "b = z.read('Prog_003.prog_bin')\n"
                                "assert len(b) == 80 and b[16:22] == b'Slot 3', b\n"
                                "assert all(i.date_time == (2013, 1, 1, 0, 0, 0) for i in z.infolist())\n"
                                "print('ok', len(names))\n";
    juce::ChildProcess python;
    ASSERT_TRUE(python.start(juce::StringArray{"python3", "-c", script, file.getFullPathName()}));
    const auto pythonOutput = python.readAllProcessOutput();
    EXPECT_EQ(python.getExitCode(), 0u) << pythonOutput;
    EXPECT_EQ(pythonOutput.trim(), "ok 29");
}

// A save that fails must leave the previous file byte for byte as it was and clean up after
// itself. The failures are injected through the operations object passed to the writer, so no full
// disk or locked folder is needed.
TEST(LibraryFile, FailedSavesKeepThePreviousFile)
{
    TemporaryFolder folder;
    const auto file = folder / "kept.plxlib";
    ASSERT_EQ(LibraryFileWriter(namedLibrary("Before ")).write(file), 0);
    juce::MemoryBlock before;
    file.loadFileAsData(before);

    struct Case
    {
        const char* description;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*arm)(FailingOperations&);
        int expected;
    };
    // The cases stop the save at different points. A failed replacement comes after the new data
    // was written, and reports the same code as a failed write.
    const Case cases[] = {
        {"no write access", [](FailingOperations& o) { o.denyWriteAccess = true; }, file::WriteErrorDeleteFile},
        {"no file can be created", [](FailingOperations& o) { o.failCreate = true; }, file::WriteErrorOpenFile},
        {"disk full while writing", [](FailingOperations& o) { o.failWrite = true; }, file::WriteErrorWriteData},
        {"replacing fails", [](FailingOperations& o) { o.failMove = true; }, file::WriteErrorWriteData},
    };
    for (const auto& testCase : cases)
    {
        // Created for each case, so that a switch set by an earlier case cannot mask the one under
        // test.
        FailingOperations operations;
        testCase.arm(operations);
        EXPECT_EQ(LibraryFileWriter(namedLibrary("After "), operations).write(file), testCase.expected)
            << testCase.description;
        juce::MemoryBlock after;
        file.loadFileAsData(after);
        EXPECT_EQ(after, before) << testCase.description;
        // The folder may hold the kept file and nothing else.
        EXPECT_EQ(folder.get().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1)
            << testCase.description << ": no temporary file remains";
    }
}

TEST(LibraryFile, SavingReplacesThroughLinksAndKeepsPermissions)
{
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links and permission bits are POSIX's; Windows has its own tests of the replacement";
#endif
    TemporaryFolder folder;
    const auto real = folder / "real.plxlib";
    ASSERT_EQ(LibraryFileWriter(LibraryData()).write(real), 0);
    // Read and write for the owner, read for the group, nothing for others. The save below must
    // carry these bits over to the new contents.
    ASSERT_EQ(::chmod(real.getFullPathName().toRawUTF8(), 0640), 0);
    const auto link = folder / "link.plxlib";
    ASSERT_TRUE(real.createSymbolicLink(link, true));

    ASSERT_EQ(LibraryFileWriter(namedLibrary("New ")).write(link), 0);
    // Replacing the file at the link's own path would leave a regular file here and the old data
    // in the target.
    EXPECT_TRUE(link.isSymbolicLink());
    struct stat info;
    ASSERT_EQ(::stat(real.getFullPathName().toRawUTF8(), &info), 0);
    // The mask drops the file type bits that st_mode also contains.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    LibraryData read;
    // Reads the target directly, not through the link, to show that the new contents reached it.
    ASSERT_EQ(LibraryFileReader(read).read(real), 0);
    EXPECT_EQ(read.getProgram(0).getName(), "New 0");
}
