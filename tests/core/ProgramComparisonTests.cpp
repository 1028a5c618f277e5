/*
 * Checks that comparing two programs gives the words for the fields whose bytes differ, and that
 * the order of the two arguments does not matter. The helpers take a base program and flip chosen
 * bits of its 80-byte binary, so each test knows exactly what changed. One test works through a
 * table of offsets and expected words. Another flips every single bit and sets the answer against
 * the texts that the program itself reports. The rest cover metadata, which is not compared, and
 * the joining of words for display.
 */
#include "product/data/ProgramComparison.h"

#include <gtest/gtest.h>

#include <vector>

using x30417_data::ProgramData;

namespace
{
/** The program with the given bits of some bytes flipped. */
ProgramData flipped(const ProgramData& base, const std::vector<std::pair<int, std::uint8_t>>& flips)
{
    // The flips are made in a copy of the bytes and go back through setBinary. Offsets are not
    // checked here, so they must stay from 0 to 79.
    juce::MemoryBlock block(base.getBinary().data(), x30417_data::programBinarySize);
    for (const auto& [offset, bits] : flips)
        static_cast<std::uint8_t*>(block.getData())[offset] ^= bits;
    // Starting from a copy of base keeps its programmer and comment, so only the binary can
    // differ.
    auto program = base;
    program.setBinary(block);
    return program;
}

/** A program whose every name byte is read and whose repeat is on, so that the
    list's texts depend on all the bits they can depend on. */
ProgramData fullProgram()
{
    ProgramData program;
    program.setName("ABCDEFGHIJKLMNOP");
    // The repeat byte is 0 in a new program, so flipping bit 0 makes it 1, which is on.
    return flipped(program, {{ProgramData::repeatOffset, 0x01}});
}

struct Case
{
    const char* what;
    std::vector<std::pair<int, std::uint8_t>> flips;
    juce::StringArray expected;
};
} // namespace

TEST(ProgramComparison, EachChangedByteGivesTheWordsOfTheFieldsItHolds)
{
    // The name is at 16 to 31, and the tempo word is at 42 (low byte) and 43 (high byte). Its
    // index is bits 6 to 13, that is 0xC0 of byte 42 and 0x3F of byte 43. Flipping all of byte 42
    // therefore touches both the index and bits outside it, and gives two words.
    const std::vector<Case> cases{
        {"first name byte", {{16, 0x01}}, {"name"}},
        {"last name byte, after the terminator", {{31, 0x40}}, {"name"}},
        {"VCO1 byte", {{57, 0x01}}, {"VCO1"}},
        {"VCO2 byte", {{58, 0x04}}, {"VCO2"}},
        {"scale byte", {{56, 0x80}}, {"scale"}},
        {"repeat byte", {{63, 0x02}}, {"repeat"}},
        {"lowest tempo index bit (bit 6 of the word)", {{42, 0x40}}, {"repeat"}},
        {"highest tempo index bit (bit 13 of the word)", {{43, 0x20}}, {"repeat"}},
        {"tempo word bits 0 to 5", {{42, 0x3F}}, {"other parameters"}},
        {"tempo word bits 14 and 15", {{43, 0xC0}}, {"other parameters"}},
        {"a whole tempo byte", {{42, 0xFF}}, {"repeat", "other parameters"}},
        {"byte before the name", {{15, 0x01}}, {"other parameters"}},
        {"byte after the name", {{32, 0x01}}, {"other parameters"}},
        {"magic", {{0, 0x01}}, {"other parameters"}},
        {"byte before the scale", {{55, 0x01}}, {"other parameters"}},
        {"byte after VCO2", {{59, 0x01}}, {"other parameters"}},
        {"byte before repeat", {{62, 0x01}}, {"other parameters"}},
        {"byte after repeat", {{64, 0x01}}, {"other parameters"}},
        {"last byte", {{79, 0x80}}, {"other parameters"}},
        {"two fields, in the list's order", {{57, 0x01}, {16, 0x01}}, {"name", "VCO1"}},
        {"every field",
         {{70, 0x01}, {63, 0x01}, {56, 0x01}, {58, 0x01}, {57, 0x01}, {20, 0x01}},
         {"name", "VCO1", "VCO2", "scale", "repeat", "other parameters"}},
        {"nothing", {}, {}},
    };

    // With the default program repeat is off, so a tempo change leaves its text at OFF, yet the
    // word is still expected: the comparison goes by bytes, not by shown text.
    for (const auto& base : {ProgramData(), fullProgram()})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.what);
            const auto changed = flipped(base, c.flips);
            EXPECT_EQ(x30417_data::getProgramDifferences(base, changed), c.expected);
            EXPECT_EQ(x30417_data::getProgramDifferences(changed, base), c.expected) << "the same both ways";
        }
}

TEST(ProgramComparison, EveryChangeTheProgramListShowsIsNamedAndNoOtherParameterShows)
{
    const auto base = fullProgram();
    for (int offset = 0; offset < x30417_data::programBinarySize; ++offset)
        for (int bit = 0; bit < 8; ++bit)
        {
            SCOPED_TRACE("byte " + std::to_string(offset) + " bit " + std::to_string(bit));
            const auto changed = flipped(base, {{offset, static_cast<std::uint8_t>(1 << bit)}});
            const auto words = x30417_data::getProgramDifferences(base, changed);
            // Each of the 640 single-bit changes must give exactly one word. This has to be an
            // ASSERT, because words[0] is read below.
            ASSERT_EQ(words.size(), 1) << words.joinIntoString(", ");

            const std::pair<const char*, bool> shown[] = {
                {"name", changed.getName() != base.getName()},
                {"VCO1", changed.getVco1Text() != base.getVco1Text()},
                {"VCO2", changed.getVco2Text() != base.getVco2Text()},
                {"scale", changed.getScale() != base.getScale()},
                {"repeat", changed.getRepeatText() != base.getRepeatText()},
            };
            // The check runs one way: a text that changed must be named, but a named field may
            // still show the same text.
            for (const auto& [word, differs] : shown)
            {
                if (differs)
                {
                    EXPECT_EQ(words[0], word);
                }
            }
        }
}

TEST(ProgramComparison, ProgrammerAndCommentAreNotCompared)
{
    const auto base = fullProgram();
    auto other = base;
    other.getInformation().setProgrammer("Aiko");
    other.getInformation().setComment("warm");
    EXPECT_TRUE(x30417_data::getProgramDifferences(base, other).isEmpty());

    // A name change on the same pair is still found, so the empty result above is not due to a
    // comparison that finds nothing.
    other.setName("Other");
    EXPECT_EQ(x30417_data::getProgramDifferences(base, other), juce::StringArray{"name"});
}

TEST(ProgramComparison, WordsAreJoinedForDisplay)
{
    EXPECT_EQ(x30417_data::joinProgramDifferences({"name", "VCO1", "other parameters"}),
              "name, VCO1, other parameters");
    EXPECT_EQ(x30417_data::joinProgramDifferences({}), "");
}
