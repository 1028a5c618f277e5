// Runs pellix-t9-tool as a process on small files.
#include "TestSupport.h"
#include "product/data/LibraryData.h"
#include "product/file/LibraryFile.h"
#include "product/file/SysExFile.h"
#include "product/midi/SysExMessages.h"

using namespace x30417_data;

namespace
{
struct Run
{
    juce::String output;
    int exitCode = -1;
};

Run runTool(const juce::StringArray& arguments)
{
    juce::StringArray command{PELLIX_TOOL_PATH};
    command.addArray(arguments);
    juce::ChildProcess process;
    Run run;
    if (! process.start(command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish(10000);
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
        for (size_t i = 0; i < 80; ++i)
            binary[i] = static_cast<char>((i * 53 + static_cast<size_t>(slot) * 29 + 7) % 256);
        auto& program = library.getProgram(slot);
        program.setBinary(binary);
        program.getInformation().setProgrammer(juce::String::fromUTF8("作者 ") + juce::String(slot));
        program.getInformation().setComment("line 1\r\nline 2 & <" + juce::String(slot) + ">");
    }
    return library;
}

juce::var listJson(const juce::File& file)
{
    const auto run = runTool({"list", file.getFullPathName(), "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return juce::JSON::parse(run.output);
}

juce::String hexOf(const ProgramData& program) { return juce::String::toHexString(program.getBinary().data(), 80, 0); }

class Tool : public ::testing::Test
{
protected:
    pellix_test::TemporaryFolder folder;
    juce::File path(const juce::String& name) const { return folder / name; }
};
} // namespace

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
            const auto output = path("out-" + from.substring(1) + to);
            juce::StringArray arguments{"convert", path("source" + from).getFullPathName(), output.getFullPathName()};
            if (to == ".plxprog")
                arguments.addArray({"--slot", "B3"});
            if (from == ".plxprog")
                arguments.addArray({"--slot", "B3"});
            const auto run = runTool(arguments);
            ASSERT_EQ(run.exitCode, 0) << run.output;

            const auto json = listJson(output);
            const auto* programs = json["programs"].getArray();
            ASSERT_NE(programs, nullptr);
            const bool single = from == ".plxprog" || to == ".plxprog";
            const bool metadataKept = from != ".syx" && to != ".syx";
            for (const auto& entry : *programs)
            {
                const auto slotText = entry["slot"].toString();
                const int slot = to == ".plxpreset" ? slotText.getIntValue() - 1
                                 : to == ".plxprog"
                                     ? 9
                                     : (slotText[0] == 'A' ? 0 : 7) + slotText.substring(1).getIntValue() - 1;
                if (single && slot != 9)
                {
                    EXPECT_EQ(entry["name"].toString(), "init") << slotText << " is not part of a single-program file";
                    continue;
                }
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
    library.getProgram(0) = ProgramData();
    library.getProgram(0).getInformation().setProgrammer("Mia");
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(path("a.plxlib")), 0);

    const auto run = runTool({"list", path("a.plxlib").getFullPathName()});
    ASSERT_EQ(run.exitCode, 0);
    const auto lines = juce::StringArray::fromLines(run.output.trimEnd());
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
    ASSERT_EQ(syx.getSize(), 14u * 102u);
    EXPECT_EQ(static_cast<std::uint8_t>(syx[2]), 0x3F);

    // A foreign message and a broken one are reported with their offsets.
    const std::uint8_t foreign[] = {0xF0, 0x43, 0x10, 0x4C, 0xF7};
    syx.append(foreign, sizeof(foreign));
    syx.append("\xF0\x42\x30", 3);
    path("b.syx").replaceWithData(syx.getData(), syx.getSize());
    const auto run = runTool({"convert", path("b.syx").getFullPathName(), path("b.plxlib").getFullPathName()});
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
    EXPECT_EQ(path("keep.plxlib").loadFileAsString(), "previous content");

    const auto missing = runTool({"list", path("missing.plxprog").getFullPathName()});
    EXPECT_EQ(missing.exitCode, 1);

    ASSERT_EQ(x30417_file::LibraryFileWriter(LibraryData()).write(path("a.plxlib")), 0);
    const auto noSlot = runTool({"convert", path("a.plxlib").getFullPathName(), path("x.plxprog").getFullPathName()});
    EXPECT_EQ(noSlot.exitCode, 1);
    EXPECT_TRUE(noSlot.output.contains("--slot"));
    EXPECT_FALSE(path("x.plxprog").exists());

    const auto badSlot =
        runTool({"convert", path("a.plxlib").getFullPathName(), path("x.plxprog").getFullPathName(), "--slot", "C9"});
    EXPECT_EQ(badSlot.exitCode, 1);

    const auto badType = runTool({"convert", path("a.plxlib").getFullPathName(), path("x.txt").getFullPathName()});
    EXPECT_EQ(badType.exitCode, 1);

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
        EXPECT_TRUE(run.output.startsWith("usage: pellix-t9-tool")) << run.output;
    }
}

TEST_F(Tool, TalksToTheVirtualInstrument)
{
    const auto ports = runTool({"ports", "--virtual-instrument"});
    EXPECT_EQ(ports.exitCode, 0) << ports.output;
    EXPECT_TRUE(ports.output.contains("Pellix T9: input 0 (Pellix T9 (virtual)), output 0")) << ports.output;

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
    EXPECT_EQ(syx.getSize(), 2u * 102u);

    const auto sent = runTool({"send", path("got.plxlib").getFullPathName(), "--slots", "A1", "--virtual-instrument",
                               "--in", "Pellix T9 (virtual)", "--out", "Pellix T9 (virtual)"});
    EXPECT_EQ(sent.exitCode, 0) << sent.output;
}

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
