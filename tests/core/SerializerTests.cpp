/*
 * Checks that programs and whole libraries survive being written to a container and read back, and
 * that each kind of bad input gives its own result code. A program container holds a section with
 * the binary and one with the information as XML text. A library container holds one complete
 * program container in each of its program sections, so a library is read by reading programs in
 * turn. Containers built by hand supply the sizes, texts and section counts that the serializers
 * themselves would not write.
 */
#include "data/SerializedSectionData.h"
#include "product/data/LibraryDataSerializer.h"
#include "product/data/ProgramDataSerializer.h"

#include <gtest/gtest.h>

using namespace x30417_data;

namespace
{
// Builds a program container by hand, so the binary can have any length and the information can be
// malformed or left out.
data::SerializedData programContainer(const juce::MemoryBlock& binary, const std::string& information,
                                      bool withInformation = true)
{
    data::SerializedData result;
    {
        data::SerializedSectionDataWriter writer(result);
        writer.addSection("plxPrgD", binary);
        if (withInformation)
            writer.addSection("plxPrgI", juce::MemoryBlock(information.data(), information.size() + 1));
        writer.finish("plxProg");
    }
    return result;
}
} // namespace

TEST(ProgramSerializer, InitProgramHasTheExpectedShapeAndRoundTripsToIdenticalBytes)
{
    const ProgramData init;
    const auto serialized = init.serialize();

    data::SerializedSectionDataReader reader(*serialized);
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.getContainerId(), "plxProg");
    ASSERT_EQ(reader.getNumSections(), 2);
    EXPECT_EQ(reader.getSection(0).id, "plxPrgD");
    EXPECT_EQ(reader.getSection(0).payload.getSize(), 80u);
    EXPECT_EQ(reader.getSection(1).id, "plxPrgI");
    const auto& text = reader.getSection(1).payload;
    EXPECT_EQ(text[text.getSize() - 1], 0) << "the information text ends with a zero byte";
    // There are three headers of 32 bytes: one for the container and one for each of the two
    // sections. The payloads are the 80-byte binary and the text with its zero byte.
    EXPECT_EQ(serialized->getSize(), 32 + 2 * 32 + 80 + (text.getSize() - 1) + 1);

    ProgramData copy;
    // The empty programmer that is read must replace this one; if it stayed, the bytes compared
    // below would differ.
    copy.getInformation().setProgrammer("to be replaced");
    ASSERT_EQ(ProgramDataDeserializer(copy).deserialize(*serialized), DeserializeOk);
    EXPECT_EQ(copy.serialize()->getMemoryBlock(), serialized->getMemoryBlock());
}

TEST(ProgramSerializer, MetadataWithJapaneseSurvives)
{
    ProgramData program;
    program.setName("Bells");
    program.getInformation().setProgrammer(juce::String::fromUTF8("山田 太郎"));
    // In XML, & and < have a meaning of their own and a raw carriage return is normalised by
    // parsers, so this text comes back unchanged only if it is escaped when written.
    program.getInformation().setComment("line one\r\nline two & <more>");

    ProgramData copy;
    ASSERT_TRUE(copy.deserialize(*program.serialize()));
    EXPECT_EQ(copy.getName(), "Bells");
    EXPECT_EQ(copy.getInformation().getProgrammer(), program.getInformation().getProgrammer());
    EXPECT_EQ(copy.getInformation().getComment(), program.getInformation().getComment());
}

TEST(ProgramSerializer, BinarySectionSizesAndMissingInformation)
{
    juce::MemoryBlock hundred(100);
    for (size_t i = 0; i < 100; ++i)
        hundred[i] = static_cast<char>(i);

    ProgramData program;
    program.getInformation().setProgrammer("kept");
    // The binary section is 100 bytes long; the first 80 are taken and the rest dropped, and the
    // result is still Ok.
    ASSERT_EQ(ProgramDataDeserializer(program).deserialize(programContainer(hundred, "", false)), DeserializeOk);
    for (size_t i = 0; i < 80; ++i)
        EXPECT_EQ(program.getBinary()[i], i);
    EXPECT_EQ(program.getInformation().getProgrammer(), "kept") << "no information section: metadata stays";

    ASSERT_EQ(ProgramDataDeserializer(program).deserialize(
                  programContainer(juce::MemoryBlock(hundred.getData(), 10), "", false)),
              DeserializeOk);
    // Offsets 10 to 79 held other values after the first read, so the zeros show that a short
    // section clears the remainder.
    for (size_t i = 0; i < 80; ++i)
        EXPECT_EQ(program.getBinary()[i], i < 10 ? i : 0);
}

TEST(ProgramSerializer, ResultCodes)
{
    const juce::MemoryBlock binary(initProgramBinary.data(), 80);
    ProgramData program;
    program.setName("Untouched");

    EXPECT_EQ(ProgramDataDeserializer(program).deserialize(data::SerializedData()), DeserializeUnreadable);
    // A library container reads well as a container, but its identifier is not the one for a
    // program, which is a different result from unreadable data.
    EXPECT_EQ(ProgramDataDeserializer(program).deserialize(*LibraryData().serialize()), DeserializeWrongContainer);
    EXPECT_EQ(program.getName(), "Untouched") << "a wrong container leaves the program alone";

    // Three texts are rejected alike: one that is not XML, one that is empty, and one that is
    // well-formed but has the wrong root element.
    EXPECT_EQ(ProgramDataDeserializer(program).deserialize(programContainer(binary, "not xml")),
              DeserializeElementRejected);
    EXPECT_EQ(ProgramDataDeserializer(program).deserialize(programContainer(binary, "")), DeserializeElementRejected);
    EXPECT_EQ(ProgramDataDeserializer(program).deserialize(programContainer(binary, "<other/>")),
              DeserializeElementRejected);
    // The short form on ProgramData gives only true or false, so a rejected element comes back as
    // false.
    EXPECT_FALSE(program.deserialize(programContainer(binary, "<other/>")));
}

TEST(LibrarySerializer, RoundTripAndResultCodes)
{
    LibraryData library;
    for (int slot = 0; slot < slotCount; ++slot)
    {
        // Each slot gets its own name and comment, so programs that were swapped or read into the
        // wrong slot would be noticed.
        library.getProgram(slot).setName("Slot " + std::to_string(slot));
        library.getProgram(slot).getInformation().setComment("c" + juce::String(slot));
    }
    const auto serialized = library.serialize();

    LibraryData copy;
    ASSERT_EQ(LibraryDataDeserializer(copy).deserialize(*serialized), DeserializeOk);
    for (int slot = 0; slot < slotCount; ++slot)
    {
        EXPECT_EQ(copy.getProgram(slot).getName(), "Slot " + juce::String(slot));
        EXPECT_EQ(copy.getProgram(slot).getInformation().getComment(), "c" + juce::String(slot));
    }

    EXPECT_EQ(LibraryDataDeserializer(copy).deserialize(*ProgramData().serialize()), DeserializeWrongContainer);
    // One byte is too short for the 32-byte header, so the data fails before any identifier can be
    // compared.
    EXPECT_EQ(LibraryDataDeserializer(copy).deserialize(data::SerializedData("x", 1)), DeserializeUnreadable);
}

TEST(LibrarySerializer, FewerOrMoreProgramsAndBrokenOnes)
{
    // Builds a library container with any number of programs. With brokenLast, the last program
    // section holds four bytes that are not a container.
    auto containerOf = [](int programs, bool brokenLast)
    {
        data::SerializedData result;
        {
            data::SerializedSectionDataWriter writer(result);
            // It stands before the programs, so P0 lands in slot 0 only if slots are counted by
            // program sections and not by all sections.
            writer.addSection("other", juce::MemoryBlock("zz", 2)); // skipped
            for (int i = 0; i < programs; ++i)
            {
                ProgramData program;
                program.setName("P" + std::to_string(i));
                const bool broken = brokenLast && i == programs - 1;
                writer.addSection("plxLibP",
                                  broken ? juce::MemoryBlock("junk", 4) : program.serialize()->getMemoryBlock());
            }
            writer.finish("plxLibD");
        }
        return result;
    };

    LibraryData library;
    // Every slot gets a name that no container holds, so a slot that was left alone can be told
    // from one that was reset.
    for (int slot = 0; slot < slotCount; ++slot)
        library.getProgram(slot).setName("Old");

    ASSERT_EQ(LibraryDataDeserializer(library).deserialize(containerOf(2, false)), DeserializeOk);
    EXPECT_EQ(library.getProgram(1).getName(), "P1");
    // Only P0 and P1 were supplied; slot 2 must go back to the default program and not keep "Old".
    EXPECT_EQ(library.getProgram(2).getName(), "init") << "all 14 binaries are replaced";

    // The messages go to standard output, so it is captured around this one call. Sixteen programs
    // are two more than the 14 slots; indexes 14 and 15 are each reported and dropped, and the
    // result is still Ok.
    testing::internal::CaptureStdout();
    ASSERT_EQ(LibraryDataDeserializer(library).deserialize(containerOf(16, false)), DeserializeOk);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Program Number Error: 14\nProgram Number Error: 15\n");
    EXPECT_EQ(library.getProgram(13).getName(), "P13");

    // Slots 0 and 1 are read before the broken third program stops the work; there is no return to
    // the earlier state.
    EXPECT_EQ(LibraryDataDeserializer(library).deserialize(containerOf(3, true)), DeserializeElementRejected);
    EXPECT_EQ(library.getProgram(1).getName(), "P1") << "programs read before the failure keep their content";
}
