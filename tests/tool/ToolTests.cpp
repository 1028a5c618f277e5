// Runs pellix-t9-tool as a process on small files.
#include "TestSupport.h"
#include "product/data/LibraryData.h"
#include "product/data/PresetData.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/ProgramFile.h"
#include "product/file/SysExFile.h"
#include "product/midi/SysExMessages.h"
#include "product/midi/VirtualPellixT9.h"

using namespace x30417_data;

namespace
{
// What one run of the tool left behind. A process that never started keeps the exit code at -1 and
// the output empty, which the exit codes expected below (0, 1 and 2) can't match.
struct Run
{
    juce::String output;
    int exitCode = -1;
};

// Starts the tool with each argument as its own list item, so paths and names with spaces reach it
// whole. Standard output and standard error land in the same string: expectations on the output
// therefore see warnings, errors and progress as well as results.
Run runTool(const juce::StringArray& arguments)
{
    juce::StringArray command{PELLIX_TOOL_PATH};
    command.addArray(arguments);
    juce::ChildProcess process;
    Run run;
    // Wine now and then fails to create a process at all; what is tested here
    // is the tool once it runs, so such a start is tried once more.
    const auto streams = juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr;
    // The second start runs only when the first returns false. If both fail, the caller gets the
    // untouched Run with exit code -1.
    if (! process.start(command, streams) && ! process.start(command, streams))
        return run;
    // The output is read before the wait. A child that fills the pipe blocks until somebody reads,
    // so waiting first could use up the ten seconds on a tool that can't finish.
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish(10000);
    // The framework's reader on Windows stops once the pipe is empty and the
    // child has ended; under Wine the child's last writes can reach the pipe
    // after it is seen to have ended, so what is left there is read too.
    run.output += process.readAllProcessOutput();
    run.exitCode = static_cast<int>(process.getExitCode());
    return run;
}

/** A library whose programs hold every byte value, with metadata in two scripts. */
LibraryData richLibrary()
{
    LibraryData library;
    for (int slot = 0; slot < slotCount; ++slot)
    {
        juce::MemoryBlock binary(80);
        // Slot 0 begins 7, 60, 113 and slot 1 begins 36, 89, 142. Since 29 is odd, slots 0 to 13
        // give 14 different values at any one offset, so a program that ends up in the wrong slot
        // can't pass for the right one.
        for (size_t i = 0; i < 80; ++i)
            binary[i] = static_cast<char>((i * 53 + static_cast<size_t>(slot) * 29 + 7) % 256);
        auto& program = library.getProgram(slot);
        program.setBinary(binary);
        program.getInformation().setProgrammer(juce::String::fromUTF8("作者 ") + juce::String(slot));
        // The line break, the ampersand and the angle brackets are characters a text format may
        // have to escape. The round-trip test compares the comment exactly, so a changed line
        // ending shows up too.
        program.getInformation().setComment("line 1\r\nline 2 & <" + juce::String(slot) + ">");
    }
    return library;
}

// Parses the whole output, so a warning printed beside the JSON would spoil it. A failed run is
// only recorded here and the test goes on with whatever was parsed; callers check the array
// pointer before they use it.
juce::var listJson(const juce::File& file)
{
    const auto run = runTool({"list", file.getFullPathName(), "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return juce::JSON::parse(run.output);
}

/** The program with one byte's bits flipped. */
ProgramData withFlippedBits(const ProgramData& program, int offset, std::uint8_t bits)
{
    // Works on copies, so the program passed in stays as it was. Exclusive-or with a nonzero mask
    // changes the byte whatever it held: 0x07 with mask 0x01 becomes 0x06, and a second flip with
    // the same mask gives 0x07 again.
    juce::MemoryBlock binary(program.getBinary().data(), programBinarySize);
    binary[static_cast<size_t>(offset)] = static_cast<char>(binary[static_cast<size_t>(offset)] ^ bits);
    auto changed = program;
    changed.setBinary(binary);
    return changed;
}

/** The lines of a diff's output that report a slot (progress and warnings left out). */
juce::StringArray slotLines(const juce::String& output)
{
    // A line counts only when a slot label and a tab open it, so other text that happens to begin
    // with "A1" is passed over. The labels differ, so a line is added at most once, and the order
    // of the output is kept.
    juce::StringArray lines;
    for (const auto& line : juce::StringArray::fromLines(output))
        for (int slot = 0; slot < slotCount; ++slot)
            if (line.startsWith(getSlotLabel(slot) + "\t"))
                lines.add(line);
    return lines;
}

// Group size 0 puts no spaces between the bytes: 80 bytes give 160 digits in one run, the form in
// which the tool's JSON shows "binary".
juce::String hexOf(const ProgramData& program) { return juce::String::toHexString(program.getBinary().data(), 80, 0); }

// The test framework builds a new fixture for each test, so each one starts with an empty folder
// that goes away with it. path() only forms a name in that folder and creates nothing. The tests
// hand the tool full path names, which don't depend on the directory it runs in.
class Tool : public ::testing::Test
{
protected:
    pellix_test::TemporaryFolder folder;
    juce::File path(const juce::String& name) const { return folder / name; }
};
} // namespace

// Works in two hops: the base library is converted to each of the four formats, then each of those
// files to the three other formats, twelve pairs in all. Each result is listed as JSON and
// compared with the library in memory, so a loss in either hop is found.
TEST_F(Tool, RoundTripsBetweenEveryPairOfFormatsKeepEveryByte)
{
    const auto library = richLibrary();
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(path("base.plxlib")), 0);

    // Each format made from the base library; a program file holds slot B3.
    const juce::StringArray extensions{".plxlib", ".plxprog", ".plxpreset", ".syx"};
    for (const auto& extension : extensions)
    {
        juce::StringArray arguments{"convert", path("base.plxlib").getFullPathName(),
                                    path("source" + extension).getFullPathName()};
        // A program file holds a single program, so the slot to take out of the library has to be
        // named. The other formats are converted without the option.
        if (extension == ".plxprog")
            arguments.addArray({"--slot", "B3"});
        const auto run = runTool(arguments);
        ASSERT_EQ(run.exitCode, 0) << extension << ": " << run.output;
    }

    for (const auto& from : extensions)
        for (const auto& to : extensions)
        {
            if (from == to)
                continue;
            SCOPED_TRACE((from + " -> " + to).toStdString());
            // The name carries both formats, as in "out-plxlib.syx", so no pair can be judged by a
            // file another pair left behind.
            const auto output = path("out-" + from.substring(1) + to);
            juce::StringArray arguments{"convert", path("source" + from).getFullPathName(), output.getFullPathName()};
            // When a program file is written, --slot picks the program to take out; when one is
            // read, it says where the program goes. Pairs of equal formats are skipped above, so
            // the option is never added twice.
            if (to == ".plxprog")
                arguments.addArray({"--slot", "B3"});
            if (from == ".plxprog")
                arguments.addArray({"--slot", "B3"});
            const auto run = runTool(arguments);
            ASSERT_EQ(run.exitCode, 0) << run.output;

            const auto json = listJson(output);
            const auto* programs = json["programs"].getArray();
            ASSERT_NE(programs, nullptr);
            // With a program file at either end only B3 travels. Author and comment are lost as
            // soon as one end is a .syx file, and are then expected to be empty.
            const bool single = from == ".plxprog" || to == ".plxprog";
            const bool metadataKept = from != ".syx" && to != ".syx";
            for (const auto& entry : *programs)
            {
                const auto slotText = entry["slot"].toString();
                // Turns the listed slot into a zero-based index. A preset counts from 1, so "10"
                // becomes 9; a library label "B3" becomes 7 + 3 - 1 = 9 and "A3" becomes 0 + 3 - 1
                // = 2. A program file's only program is the one taken from B3, hence the fixed 9.
                const int slot = to == ".plxpreset" ? slotText.getIntValue() - 1
                                 : to == ".plxprog"
                                     ? 9
                                     : (slotText[0] == 'A' ? 0 : 7) + slotText.substring(1).getIntValue() - 1;
                // Comes before the range check below, so that a preset made from a single program
                // is also checked beyond number 14: all but number 10 must still be "init".
                if (single && slot != 9)
                {
                    EXPECT_EQ(entry["name"].toString(), "init") << slotText << " is not part of a single-program file";
                    continue;
                }
                // A preset can list more programs than a library has slots. Without this line the
                // lookup below would ask the library for a slot beyond its last.
                if (slot >= slotCount)
                    continue;
                const auto& expected = library.getProgram(slot);
                EXPECT_EQ(entry["binary"].toString(), hexOf(expected)) << slotText;
                EXPECT_EQ(entry["author"].toString(),
                          metadataKept ? expected.getInformation().getProgrammer() : juce::String())
                    << slotText;
                EXPECT_EQ(entry["comment"].toString(),
                          metadataKept ? expected.getInformation().getComment() : juce::String())
                    << slotText;
            }
        }
}

TEST_F(Tool, ListShowsTheProgramListColumnsAndPresetInformation)
{
    auto library = richLibrary();
    // Slot A1 gets a default program, so its row can be spelled out in full below. The generated
    // bytes of the other slots give no such readable columns.
    library.getProgram(0) = ProgramData();
    library.getProgram(0).getInformation().setProgrammer("Mia");
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(path("a.plxlib")), 0);

    const auto run = runTool({"list", path("a.plxlib").getFullPathName()});
    ASSERT_EQ(run.exitCode, 0);
    const auto lines = juce::StringArray::fromLines(run.output.trimEnd());
    // One heading and fourteen slots. The trailing white space is trimmed before the split so that
    // only lines with text are counted.
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], "SLOT\tNAME\tVCO1\tVCO2\tSCALE\tREPEAT\tAUTHOR");
    EXPECT_EQ(lines[1], "A1\tinit\tTRI.\tDUET\t8\tOFF\tMia");
    EXPECT_TRUE(lines[14].startsWith("B7\t"));

    const auto preset =
        runTool({"convert", path("a.plxlib").getFullPathName(), path("p.plxpreset").getFullPathName(), "--data-id",
                 "MY-ID", "--name", "Mine", "--author", "Me", "--version", "3", "--programs", "20"});
    ASSERT_EQ(preset.exitCode, 0) << preset.output;
    const auto listed = runTool({"list", path("p.plxpreset").getFullPathName()});
    const auto presetLines = juce::StringArray::fromLines(listed.output.trimEnd());
    EXPECT_EQ(presetLines[0], "DataID\tMY-ID");
    EXPECT_EQ(presetLines[1], "Name\tMine");
    EXPECT_TRUE(presetLines.contains("Version\t3"));
    EXPECT_TRUE(presetLines.contains("NumOfProg\t20"));
    // The library fills programs 1 to 14 and --programs sets 20 in use, so the last line has to be
    // number 20, still a default program.
    EXPECT_TRUE(presetLines[presetLines.size() - 1].startsWith("20\tinit\t")) << "programs in use only";
}

TEST_F(Tool, SysExChannelAndImportReport)
{
    ASSERT_EQ(x30417_file::LibraryFileWriter(richLibrary()).write(path("a.plxlib")), 0);
    ASSERT_EQ(
        runTool({"convert", path("a.plxlib").getFullPathName(), path("a.syx").getFullPathName(), "--channel", "16"})
            .exitCode,
        0);
    juce::MemoryBlock syx;
    path("a.syx").loadFileAsData(syx);
    // One message of 102 bytes for each of the 14 slots, 1428 bytes in all. The offsets expected
    // further down build on this size.
    ASSERT_EQ(syx.getSize(), 14u * 102u);
    // Channels are counted from 1 on the command line and from 0 in the message: 0x30 + (16 - 1) =
    // 0x3F.
    EXPECT_EQ(static_cast<std::uint8_t>(syx[2]), 0x3F);

    // A foreign message and a broken one are reported with their offsets.
    const std::uint8_t foreign[] = {0xF0, 0x43, 0x10, 0x4C, 0xF7};
    // The foreign message has 5 bytes and starts where the good ones end, at 1428, so the broken
    // one starts at 1433. That one lacks the closing 0xF7, and the length 3 keeps the literal's
    // terminating zero out of the data.
    syx.append(foreign, sizeof(foreign));
    syx.append("\xF0\x42\x30", 3);
    path("b.syx").replaceWithData(syx.getData(), syx.getSize());
    const auto run = runTool({"convert", path("b.syx").getFullPathName(), path("b.plxlib").getFullPathName()});
    // Messages that can't be used are reported but don't make the conversion fail.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains("offset 1428: message of another device")) << run.output;
    EXPECT_TRUE(run.output.contains("offset 1433: message without its end")) << run.output;
}

TEST_F(Tool, FailuresExplainAndWriteNothing)
{
    path("keep.plxlib").replaceWithText("previous content");
    path("broken.plxlib").replaceWithText("not an archive");

    const auto unreadable =
        runTool({"convert", path("broken.plxlib").getFullPathName(), path("keep.plxlib").getFullPathName()});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.output.contains("File format is not supported.")) << unreadable.output;
    // A source that can't be read must leave an existing target as it was, so the target can't be
    // opened for writing before the source has been read.
    EXPECT_EQ(path("keep.plxlib").loadFileAsString(), "previous content");

    const auto missing = runTool({"list", path("missing.plxprog").getFullPathName()});
    EXPECT_EQ(missing.exitCode, 1);

    ASSERT_EQ(x30417_file::LibraryFileWriter(LibraryData()).write(path("a.plxlib")), 0);
    // The source is a valid library here, so the missing --slot is the only reason to fail, and no
    // target file may appear.
    const auto noSlot = runTool({"convert", path("a.plxlib").getFullPathName(), path("x.plxprog").getFullPathName()});
    EXPECT_EQ(noSlot.exitCode, 1);
    EXPECT_TRUE(noSlot.output.contains("--slot"));
    EXPECT_FALSE(path("x.plxprog").exists());

    const auto badSlot =
        runTool({"convert", path("a.plxlib").getFullPathName(), path("x.plxprog").getFullPathName(), "--slot", "C9"});
    EXPECT_EQ(badSlot.exitCode, 1);

    const auto badType = runTool({"convert", path("a.plxlib").getFullPathName(), path("x.txt").getFullPathName()});
    EXPECT_EQ(badType.exitCode, 1);

    // Exit code 2 stands for wrong use, 1 for a command that was understood but failed. The last
    // call names a bare "a.plxlib", not the file in the test's folder: it gets 2 for the unknown
    // option, not the 1 of a missing file.
    EXPECT_EQ(runTool({"frobnicate"}).exitCode, 2);
    EXPECT_EQ(runTool({"list"}).exitCode, 2);
    EXPECT_EQ(runTool({"list", "a.plxlib", "--colour"}).exitCode, 2);
}

TEST_F(Tool, HelpForTheToolAndEveryCommand)
{
    for (const auto& arguments : {juce::StringArray{"--help"}, juce::StringArray{"list", "--help"},
                                  juce::StringArray{"convert", "--help"}, juce::StringArray{"help", "convert"}})
    {
        const auto run = runTool(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.joinIntoString(" ");
        // The usage has to be the very first output, so a warning printed ahead of it would fail
        // the test.
        EXPECT_TRUE(run.output.startsWith("usage: pellix-t9-tool")) << run.output;
    }
}

TEST_F(Tool, TellsItsVersion)
{
    const auto run = runTool({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, juce::String("pellix-t9-tool ") + PELLIX_VERSION + "\n");
    // The comparison above would still hold if test and tool shared an empty version. This one
    // asks for at least two dots.
    EXPECT_TRUE(juce::String(PELLIX_VERSION).matchesWildcard("*.*.*", false)) << PELLIX_VERSION;
}

TEST_F(Tool, TalksToTheVirtualInstrument)
{
    const auto ports = runTool({"ports", "--virtual-instrument"});
    EXPECT_EQ(ports.exitCode, 0) << ports.output;
    EXPECT_TRUE(ports.output.contains("Pellix T9: input 0 (Pellix T9 (virtual)), output 0")) << ports.output;

    // The file received here is listed next and sent back at the end, so this run has to succeed
    // before the rest means anything.
    const auto received = runTool({"receive", path("got.plxlib").getFullPathName(), "--virtual-instrument"});
    ASSERT_EQ(received.exitCode, 0) << received.output;
    EXPECT_TRUE(received.output.contains("100%"));
    const auto listed = runTool({"list", path("got.plxlib").getFullPathName()});
    EXPECT_TRUE(listed.output.contains("B7\tVirtual B7\t")) << listed.output;

    const auto some =
        runTool({"receive", path("some.syx").getFullPathName(), "--slots", "B3,A2", "--virtual-instrument"});
    ASSERT_EQ(some.exitCode, 0) << some.output;
    juce::MemoryBlock syx;
    path("some.syx").loadFileAsData(syx);
    // Two slots were asked for, so the file holds two messages of 102 bytes, not the whole set.
    EXPECT_EQ(syx.getSize(), 2u * 102u);

    const auto sent = runTool({"send", path("got.plxlib").getFullPathName(), "--slots", "A1", "--virtual-instrument",
                               "--in", "Pellix T9 (virtual)", "--out", "Pellix T9 (virtual)"});
    EXPECT_EQ(sent.exitCode, 0) << sent.output;
}

// None of these runs has --virtual-instrument, so the expected failures hold only on a machine
// without the real instrument connected.
TEST_F(Tool, WithoutTheInstrumentTransfersFailWithTheLibrariansText)
{
    const auto run = runTool({"receive", path("none.plxlib").getFullPathName()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains("Pellix T9 is not connected.")) << run.output;
    EXPECT_FALSE(path("none.plxlib").exists());

    EXPECT_EQ(runTool({"ports"}).exitCode, 1);
    EXPECT_EQ(runTool({"send", path("missing.plxlib").getFullPathName()}).exitCode, 1);
    EXPECT_EQ(runTool({"receive", path("x.plxprog").getFullPathName()}).exitCode, 1);
}

TEST_F(Tool, DiffReportsTheSlotsThatDifferInEveryKindOfFile)
{
    // Every byte of each program differs from the same byte of every other slot.
    auto base = richLibrary();
    for (int slot = 0; slot < slotCount; ++slot)
        base.getProgram(slot).setName(("Prog " + getSlotLabel(slot)).toStdString());
    // Reads the name back from the program, so the expected lines use it in the form the program
    // returns.
    const auto name = [&base](int slot) { return base.getProgram(slot).getName(); };
    ASSERT_EQ(x30417_file::LibraryFileWriter(base).write(path("base.plxlib")), 0);

    auto changed = base;
    changed.getProgram(2).setName("Renamed");
    // Starts from the program just renamed. Starting from the one in base would bring the old name
    // back, and the row for A3 would lose its "name" difference.
    changed.getProgram(2) = withFlippedBits(changed.getProgram(2), ProgramData::vco1Offset, 0x01);
    changed.getProgram(13) = withFlippedBits(changed.getProgram(13), 70, 0x10);
    // Only the author of A6 changes. No expected result below mentions A6: information about a
    // program doesn't count as a difference.
    changed.getProgram(5).getInformation().setProgrammer("Someone else");
    ASSERT_EQ(x30417_file::LibraryFileWriter(changed).write(path("changed.plxlib")), 0);

    ASSERT_EQ(x30417_file::ProgramFileWriter(base.getProgram(8)).write(path("b2.plxprog")), 0);

    // A preset's programs 1 to 14 are compared, the rest not.
    auto preset = std::make_unique<PresetData>();
    for (int slot = 0; slot < slotCount; ++slot)
        preset->getProgram(slot) = base.getProgram(slot);
    preset->getProgram(4) = withFlippedBits(base.getProgram(4), ProgramData::scaleOffset, 0x01);
    // Index 14 is program 15, the first without a slot to compare it with. Its new name must not
    // show up in the diff.
    preset->getProgram(slotCount).setName("Beyond the slots");
    ASSERT_EQ(x30417_file::PresetFileWriter(*preset).write(path("p.plxpreset")), 0);

    // Dumps for every slot but B1.
    std::map<int, ProgramData> dumps;
    for (int slot = 0; slot < slotCount; ++slot)
        if (slot != 7)
            dumps[slot] = base.getProgram(slot);
    const auto syx = x30417_file::exportSysEx(dumps, 0, x30417_midi::pellixFamilyId);
    ASSERT_TRUE(path("part.syx").replaceWithData(syx.getData(), syx.getSize()));

    struct Case
    {
        juce::StringArray arguments;
        int exitCode;
        juce::StringArray lines;
    };
    // A row gives the slot, the left name, the right name and what differs, with "-" for an absent
    // program. Without --slot a program file is compared with A1, which is why B2's program
    // differs there in everything. A slot label may be in lower case, and B1, absent from both
    // sides of the last case, is no difference.
    const std::vector<Case> cases{
        {{"base.plxlib", "base.plxlib"}, 0, {}},
        {{"base.plxlib", "changed.plxlib"},
         1,
         {"A3\t" + name(2) + "\tRenamed\tname, VCO1", "B7\t" + name(13) + "\t" + name(13) + "\tother parameters"}},
        {{"b2.plxprog", "base.plxlib", "--slot", "B2"}, 0, {}},
        {{"b2.plxprog", "changed.plxlib", "--slot", "b2"}, 0, {}},
        {{"base.plxlib", "b2.plxprog"},
         1,
         {"A1\t" + name(0) + "\t" + name(8) + "\tname, VCO1, VCO2, scale, repeat, other parameters"}},
        {{"p.plxpreset", "base.plxlib"}, 1, {"A5\t" + name(4) + "\t" + name(4) + "\tscale"}},
        {{"part.syx", "base.plxlib"}, 1, {"B1\t-\t" + name(7) + "\tmissing on the left"}},
        {{"base.plxlib", "part.syx"}, 1, {"B1\t" + name(7) + "\t-\tmissing on the right"}},
        {{"part.syx", "part.syx"}, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.joinIntoString(" ").toStdString());
        juce::StringArray arguments{"diff", path(c.arguments[0]).getFullPathName(),
                                    path(c.arguments[1]).getFullPathName()};
        for (int i = 2; i < c.arguments.size(); ++i)
            arguments.add(c.arguments[i]);
        const auto run = runTool(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        // Compares the whole output, so equal files must print nothing at all, not even a warning.
        EXPECT_EQ(run.output, c.lines.isEmpty() ? juce::String() : c.lines.joinIntoString("\n") + "\n");
    }

    // The same for scripts.
    const auto json =
        runTool({"diff", path("part.syx").getFullPathName(), path("changed.plxlib").getFullPathName(), "--json"});
    EXPECT_EQ(json.exitCode, 1);
    const auto parsed = juce::JSON::parse(json.output);
    EXPECT_FALSE(static_cast<bool>(parsed["equal"]));
    EXPECT_EQ(parsed["left"].toString(), path("part.syx").getFullPathName());
    EXPECT_EQ(parsed["right"].toString(), path("changed.plxlib").getFullPathName());
    const auto* slots = parsed["slots"].getArray();
    ASSERT_NE(slots, nullptr) << json.output;
    // Stops here when the count is wrong, because the entries are then read by index. The three
    // are A3, B1 and B7, in slot order.
    ASSERT_EQ(slots->size(), 3) << json.output;
    const auto& a3 = (*slots)[0];
    EXPECT_EQ(a3["slot"].toString(), "A3");
    EXPECT_EQ(a3["left"]["name"].toString(), name(2));
    EXPECT_EQ(a3["right"]["name"].toString(), "Renamed");
    EXPECT_EQ(a3["right"]["binary"].toString(), hexOf(changed.getProgram(2)));
    ASSERT_NE(a3["differences"].getArray(), nullptr);
    EXPECT_EQ(*a3["differences"].getArray(), juce::Array<juce::var>({"name", "VCO1"}));
    const auto& b1 = (*slots)[1];
    EXPECT_EQ(b1["slot"].toString(), "B1");
    // A program absent on one side may be null or left out altogether. The side shows only here,
    // since the list of differences just says "missing".
    EXPECT_TRUE(b1["left"].isVoid() || b1["left"].isUndefined()) << juce::JSON::toString(b1);
    EXPECT_EQ(b1["right"]["name"].toString(), name(7));
    EXPECT_EQ(*b1["differences"].getArray(), juce::Array<juce::var>({"missing"}));
    EXPECT_EQ((*slots)[2]["slot"].toString(), "B7");

    const auto equal =
        runTool({"diff", path("base.plxlib").getFullPathName(), path("base.plxlib").getFullPathName(), "--json"});
    EXPECT_EQ(equal.exitCode, 0);
    const auto equalJson = juce::JSON::parse(equal.output);
    EXPECT_TRUE(static_cast<bool>(equalJson["equal"])) << equal.output;
    // Equal files still give a "slots" array, only an empty one, so a script can loop over it
    // without a special case.
    ASSERT_NE(equalJson["slots"].getArray(), nullptr);
    EXPECT_TRUE(equalJson["slots"].getArray()->isEmpty());
}

TEST_F(Tool, DiffOfUnreadableFilesOrWrongUseExitsWithTwo)
{
    ASSERT_EQ(x30417_file::LibraryFileWriter(LibraryData()).write(path("a.plxlib")), 0);
    ASSERT_EQ(x30417_file::ProgramFileWriter(ProgramData()).write(path("x.plxprog")), 0);
    path("broken.plxlib").replaceWithText("not an archive");
    path("notes.txt").replaceWithText("notes");
    const auto a = path("a.plxlib").getFullPathName();

    // The read error is the one `list` reports for the file.
    for (const juce::String name : {"broken.plxlib", "missing.plxprog", "notes.txt"})
    {
        SCOPED_TRACE(name);
        const auto file = path(name).getFullPathName();
        const auto listed = runTool({"list", file});
        // The same read error ends `list` with 1 but `diff` with 2, because for `diff` 1 already
        // means that the files differ.
        ASSERT_EQ(listed.exitCode, 1);
        ASSERT_TRUE(listed.output.isNotEmpty());
        for (const auto& arguments : {juce::StringArray{"diff", file, a}, juce::StringArray{"diff", a, file},
                                      juce::StringArray{"diff", file, "--instrument", "--virtual-instrument"}})
        {
            const auto run = runTool(arguments);
            EXPECT_EQ(run.exitCode, 2);
            // Identical output also for the form with --instrument shows that the file is read
            // first: a receive would have added its progress.
            EXPECT_EQ(run.output, listed.output);
        }
    }

    // In order: no file, one file, three files, two files plus the instrument, --slot without a
    // program file, --virtual-instrument without --instrument, an unknown option and an unknown
    // slot. The files named exist and can be read, so the use alone is at fault.
    const std::vector<juce::StringArray> wrongUses{
        {"diff"},
        {"diff", a},
        {"diff", a, a, a},
        {"diff", a, a, "--instrument"},
        {"diff", a, a, "--slot", "A2"},
        {"diff", a, a, "--virtual-instrument"},
        {"diff", a, a, "--colour"},
        {"diff", path("x.plxprog").getFullPathName(), a, "--slot", "C9"},
    };
    for (const auto& arguments : wrongUses)
    {
        const auto run = runTool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.joinIntoString(" ") << "\n" << run.output;
        EXPECT_TRUE(run.output.isNotEmpty()) << arguments.joinIntoString(" ");
    }

    const auto help = runTool({"help", "diff"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.startsWith("usage: pellix-t9-tool diff")) << help.output;
    EXPECT_TRUE(runTool({"help"}).output.contains("  diff ")) << "listed in the tool's help";
}

TEST_F(Tool, DiffWithTheInstrumentReceivesItsProgramsFirst)
{
    // What the virtual instrument holds, saved by hand with authors it does not know.
    LibraryData library;
    for (int slot = 0; slot < slotCount; ++slot)
    {
        library.getProgram(slot) = x30417_midi::VirtualPellixT9::seedProgram(slot);
        // Received programs carry no such author, so the first comparison can only come out equal
        // if authors are left out of it.
        library.getProgram(slot).getInformation().setProgrammer("Me");
    }
    // Both files must be written before B2 is altered below, since the same library object then
    // becomes changed.plxlib.
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(path("same.plxlib")), 0);
    ASSERT_EQ(x30417_file::ProgramFileWriter(library.getProgram(9)).write(path("b3.plxprog")), 0);
    library.getProgram(8) = withFlippedBits(library.getProgram(8), ProgramData::vco2Offset, 0x02);
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(path("changed.plxlib")), 0);

    const auto same = runTool({"diff", path("same.plxlib").getFullPathName(), "--instrument", "--virtual-instrument"});
    EXPECT_EQ(same.exitCode, 0) << same.output;
    EXPECT_TRUE(same.output.contains("100%")) << "the receive's progress: " << same.output;
    // The receive prints its progress into the same output, so only the lines about slots are
    // looked at.
    EXPECT_TRUE(slotLines(same.output).isEmpty()) << same.output;

    const auto changed =
        runTool({"diff", path("changed.plxlib").getFullPathName(), "--instrument", "--virtual-instrument", "--in",
                 "Pellix T9 (virtual)", "--out", "Pellix T9 (virtual)"});
    EXPECT_EQ(changed.exitCode, 1) << changed.output;
    EXPECT_EQ(slotLines(changed.output), juce::StringArray{"B2\tVirtual B2\tVirtual B2\tVCO2"}) << changed.output;

    const auto oneSlot =
        runTool({"diff", path("b3.plxprog").getFullPathName(), "--instrument", "--virtual-instrument", "--slot", "B3"});
    EXPECT_EQ(oneSlot.exitCode, 0) << oneSlot.output;
    const auto otherSlot = runTool({"diff", path("b3.plxprog").getFullPathName(), "--instrument",
                                    "--virtual-instrument", "--slot", "B4", "--json"});
    EXPECT_EQ(otherSlot.exitCode, 1) << otherSlot.output;
    // Searched for as text, so the space after the colon has to match as well.
    EXPECT_TRUE(otherSlot.output.contains("\"right\": \"instrument\"")) << otherSlot.output;

    const auto absent = runTool({"diff", path("same.plxlib").getFullPathName(), "--instrument"});
    EXPECT_EQ(absent.exitCode, 2);
    EXPECT_TRUE(absent.output.contains("Pellix T9 is not connected.")) << absent.output;
}

TEST_F(Tool, FindNamesEachProgramWhereItIsAndGroupsTheSameSounds)
{
    LibraryData library;
    auto pad = withFlippedBits(ProgramData(), 60, 0x0f);
    pad.setName("Warm Pad");
    pad.getInformation().setProgrammer(juce::String::fromUTF8("山田"));
    library.getProgram(2) = pad;
    // The copy keeps the sound but has another name and no author, so only a comparison by sound
    // can put the two in one group.
    auto copy = pad;
    copy.setName("Pad Copy");
    copy.getInformation().setProgrammer({});
    library.getProgram(7) = copy;
    const auto set = path("set");
    ASSERT_TRUE(set.getChildFile("nested").createDirectory());
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(set.getChildFile("a.plxlib")), 0);
    // The second library lies one folder deeper and has its extension in capitals; both must be
    // found for the four lines of duplicates below.
    ASSERT_TRUE(set.getChildFile("a.plxlib").copyFileTo(set.getChildFile("nested").getChildFile("b.PLXLIB")));
    ASSERT_TRUE(set.getChildFile("broken.plxlib").replaceWithText("not a library"));
#if ! JUCE_WINDOWS // (Windows hides by an attribute: the walk's own tests cover it)
    // A hidden folder is to be passed over. If the search went into it, c.plxlib would add lines
    // to the exact lists below.
    const auto hidden = set.getChildFile(".hidden");
    ASSERT_TRUE(hidden.createDirectory());
    ASSERT_TRUE(set.getChildFile("a.plxlib").copyFileTo(hidden.getChildFile("c.plxlib")));
#endif
    const auto where = set.getFullPathName();
    // Leaves out the warning about broken.plxlib, which shares the output, so the lines about
    // programs can be compared exactly.
    const auto programLines = [](const juce::String& output)
    {
        juce::StringArray lines;
        for (const auto& line : juce::StringArray::fromLines(output))
            if (line.isNotEmpty() && ! line.startsWith("pellix-t9-tool: warning:"))
                lines.add(line);
        return lines.joinIntoString("\n");
    };

    const auto byName = runTool({"find", "--name", "WARM", where});
    EXPECT_EQ(byName.exitCode, 0) << byName.output;
    EXPECT_EQ(programLines(byName.output), juce::String::fromUTF8("Warm Pad\t山田\ta.plxlib A3\n"
                                                                  "Warm Pad\t山田\tb.PLXLIB A3"));
    EXPECT_TRUE(byName.output.contains("could not read " + set.getChildFile("broken.plxlib").getFullPathName()));

    const auto duplicates = runTool({"find", "--duplicates", "--author", juce::String::fromUTF8("山田"), where});
    EXPECT_EQ(duplicates.exitCode, 0) << duplicates.output;
    // The leading number is the group. --author matches only Warm Pad, yet its group is shown
    // whole, including the copies without an author. The untouched default programs are alike too,
    // but none has that author, so they don't appear.
    EXPECT_EQ(programLines(duplicates.output), juce::String::fromUTF8("1\tWarm Pad\t山田\ta.plxlib A3\n"
                                                                      "1\tPad Copy\t\ta.plxlib B1\n"
                                                                      "1\tWarm Pad\t山田\tb.PLXLIB A3\n"
                                                                      "1\tPad Copy\t\tb.PLXLIB B1"));

    const auto json = runTool({"find", "--name", "copy", "--json", set.getChildFile("a.plxlib").getFullPathName()});
    EXPECT_EQ(json.exitCode, 0);
    // Skips whatever is printed ahead of the array, which would otherwise keep the output from
    // parsing.
    const auto parsed = juce::JSON::parse(json.output.fromFirstOccurrenceOf("[", true, false));
    ASSERT_TRUE(parsed.isArray()) << json.output;
    ASSERT_EQ(parsed.size(), 1);
    EXPECT_EQ(parsed[0]["place"].toString(), "a.plxlib B1");

    // 1 when nothing matches, 2 when no file could be read or the use is wrong.
    EXPECT_EQ(runTool({"find", "--name", "nothing like it", where}).exitCode, 1);
    EXPECT_EQ(runTool({"find", set.getChildFile("broken.plxlib").getFullPathName()}).exitCode, 2);
    // This folder is never created, so there is no file to read, which gives 2 and not the 1 of a
    // search without a match.
    EXPECT_EQ(runTool({"find", path("empty folder").getFullPathName()}).exitCode, 2);
    EXPECT_EQ(runTool({"find", "--name"}).exitCode, 2);
    EXPECT_EQ(runTool({"find", "--colour", where}).exitCode, 2);
}

TEST_F(Tool, FindWithoutAPlaceSearchesTheBackups)
{
    // Sets environment variables of this process, which the tool inherits when it starts. It
    // therefore has to exist before the run and outlive it.
    pellix_test::ScopedApplicationDataFolder settings;
    LibraryData library;
    library.getProgram(0).setName("Backed Up");
    ASSERT_TRUE(settings.getBackupsFolder().createDirectory());
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(
                  settings.getBackupsFolder().getChildFile("2027-01-04 21-02-07.plxlib")),
              0);
    const auto run = runTool({"find", "--name", "backed"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The place is built from the file's name, with the hyphens of the time shown as colons. The
    // two tabs in a row enclose the empty author.
    EXPECT_TRUE(run.output.contains("Backed Up\t\tBackup 2027-01-04 21:02:07 A1")) << run.output;
}
