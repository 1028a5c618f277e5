/*
 * Checks how a program's 80 bytes turn into the name, scale, oscillator and repeat texts, and how
 * renaming, initialising and replacing the bytes change them. The helpers patch a copy of the
 * default binary and load it with setBinary, so a test can reach byte values that have no setter
 * here. Programmer and comment are kept apart from the binary, and several tests check that they
 * survive when the bytes are replaced.
 */
#include "product/data/ProgramData.h"

#include <gtest/gtest.h>

#include <cstring>

using x30417_data::ProgramData;

namespace
{
// Overwrites the given bytes of the default program and leaves the others at their default values.
// Offsets are not checked and must be below 80.
ProgramData programWithBytes(std::initializer_list<std::pair<int, std::uint8_t>> bytes)
{
    juce::MemoryBlock block(ProgramData().getBinary().data(), x30417_data::programBinarySize);
    for (const auto& [offset, value] : bytes)
        static_cast<std::uint8_t*>(block.getData())[offset] = value;
    ProgramData program;
    program.setBinary(block);
    return program;
}

// Taking a reference to an array of exactly 16 makes a field of another length fail to compile.
// The bytes replace offsets 16 to 31 without going through setName, so they can hold values that a
// rename would not write.
ProgramData programWithNameField(const std::uint8_t (&field)[16])
{
    juce::MemoryBlock block(ProgramData().getBinary().data(), x30417_data::programBinarySize);
    std::memcpy(static_cast<std::uint8_t*>(block.getData()) + 16, field, 16);
    ProgramData program;
    program.setBinary(block);
    return program;
}
} // namespace

TEST(ProgramData, DefaultIsTheInitProgram)
{
    const ProgramData program;
    EXPECT_EQ(program.getName(), "init");
    // The scale byte holds a code and not the scale itself: 8 is code 2 in the list 32, 16, 8, 4,
    // 2.
    EXPECT_EQ(program.getScale(), 8);
    EXPECT_EQ(program.getVco1Text(), "TRI.");
    EXPECT_EQ(program.getVco2Text(), "DUET");
    EXPECT_EQ(program.getRepeatText(), "OFF");
    EXPECT_TRUE(program.getInformation().getProgrammer().isEmpty());
    EXPECT_TRUE(program.getInformation().getComment().isEmpty());

    const auto& binary = program.getBinary();
    // Four bytes are compared, so the terminator of the literal is left out.
    EXPECT_EQ(std::memcmp(binary.data(), "PROG", 4), 0);
    EXPECT_EQ(binary[4], 1);
    EXPECT_EQ(binary[36], 0xFF);
    EXPECT_EQ(binary[37], 0x3F);
    EXPECT_EQ(binary[53], 0x20);
    EXPECT_EQ(binary[72], 0x48);
    EXPECT_EQ(binary[79], 0x00);
}

TEST(ProgramData, InitialiseRestoresTheTemplateAndKeepsMetadata)
{
    // Bytes at the start, in the middle and at the end are changed, all outside the name, so that
    // restoring only the named fields would not be enough to pass.
    auto program = programWithBytes({{0, 0x11}, {40, 0x22}, {79, 0x33}});
    program.setName("Bass");
    program.getInformation().setProgrammer("Aiko");
    program.getInformation().setComment("warm");

    program.initialise();

    EXPECT_EQ(program.getBinary(), ProgramData().getBinary());
    EXPECT_EQ(program.getInformation().getProgrammer(), "Aiko");
    EXPECT_EQ(program.getInformation().getComment(), "warm");
}

TEST(ProgramData, NameReadingStopsAtZeroOrHighByte)
{
    const std::uint8_t sixteen[16] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'};
    EXPECT_EQ(programWithNameField(sixteen).getName(), "ABCDEFGHIJKLMNOP");

    // The letters after 0x85 must not appear: reading ends there and does not skip the byte. The
    // places not listed in the array are zero.
    const std::uint8_t highByte[16] = {'A', 'B', 0x85, 'C', 'D'};
    EXPECT_EQ(programWithNameField(highByte).getName(), "AB");

    const std::uint8_t empty[16] = {};
    EXPECT_EQ(programWithNameField(empty).getName(), "");
}

TEST(ProgramData, RenamePadsWithZerosAndCutsAfterSixteenCharacters)
{
    // The field starts full, so old letters would show after a shorter name if the padding were
    // missing.
    const std::uint8_t sixteen[16] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'};
    auto program = programWithNameField(sixteen);
    const auto before = program.getBinary();

    program.setName("Pad");
    EXPECT_EQ(program.getName(), "Pad");
    // "Pad" fills offsets 16 to 18, which leaves 19 to 31 to be zeroed.
    for (int offset = 19; offset <= 31; ++offset)
        EXPECT_EQ(program.getBinary()[static_cast<size_t>(offset)], 0) << "offset " << offset;

    program.setName("A name much longer than sixteen");
    // The cut counts spaces too: the sixteenth character is the g of "long".
    EXPECT_EQ(program.getName(), "A name much long");

    // Nothing outside the name field changes.
    for (size_t offset = 0; offset < before.size(); ++offset)
    {
        // The bytes in before were taken ahead of both renames, so this covers the short and the
        // long name together.
        const bool inNameField = offset >= 16 && offset <= 31;
        EXPECT_TRUE(inNameField || program.getBinary()[offset] == before[offset]) << "offset " << offset;
    }
}

TEST(ProgramData, SetBinaryCopiesAtMostEightyBytesAndZeroFillsShortBlocks)
{
    // The bytes run from 1 to 100, so none of them is zero and a byte that was not copied cannot
    // pass for a copied one. Byte 79 must end up as 80, and the values 81 to 100 are dropped.
    juce::MemoryBlock hundred(100);
    for (size_t i = 0; i < hundred.getSize(); ++i)
        hundred[i] = static_cast<char>(i + 1);

    ProgramData program;
    program.getInformation().setProgrammer("kept");
    program.setBinary(hundred);
    for (size_t i = 0; i < 80; ++i)
        EXPECT_EQ(program.getBinary()[i], i + 1);
    EXPECT_EQ(program.getInformation().getProgrammer(), "kept");

    // Offsets 10 to 79 still hold 11 to 80 from the block before, so this shows that they are
    // cleared and not just left alone.
    program.setBinary(juce::MemoryBlock(hundred.getData(), 10));
    for (size_t i = 0; i < 80; ++i)
        EXPECT_EQ(program.getBinary()[i], i < 10 ? i + 1 : 0) << "offset " << i;

    // An empty block gives 80 zero bytes, not the default program. Code 0 then picks the first
    // entry of each list, so the scale is 32 and not the default 8.
    program.setBinary(juce::MemoryBlock());
    EXPECT_EQ(program.getName(), "");
    EXPECT_EQ(program.getScale(), 32);
    EXPECT_EQ(program.getVco1Text(), "TRI.");
    EXPECT_EQ(program.getVco2Text(), "DUET");
    EXPECT_EQ(program.getRepeatText(), "OFF");
}

TEST(ProgramData, ColumnTextsForEveryCode)
{
    // The position in each array is the code stored in the byte.
    const char* const vco1[] = {"TRI.", "SQU.", "SAW", "CHO1", "CHO2", "MUTE"};
    const char* const vco2[] = {"DUET", "MOD1", "MOD2", "MOD3", "NOISE1", "NOISE2"};
    const int scales[] = {32, 16, 8, 4, 2};

    for (int code = 0; code < 256; ++code)
    {
        // The same code goes into all three bytes, but the lists differ in length. Code 5 is still
        // "MUTE" and "NOISE2", while the scale has only codes 0 to 4 and gives 0. From code 6 on,
        // both texts are "N.A.".
        const auto byte = static_cast<std::uint8_t>(code);
        const auto program = programWithBytes({{56, byte}, {57, byte}, {58, byte}});
        EXPECT_EQ(program.getVco1Text(), code < 6 ? vco1[code] : "N.A.") << "code " << code;
        EXPECT_EQ(program.getVco2Text(), code < 6 ? vco2[code] : "N.A.") << "code " << code;
        EXPECT_EQ(program.getScale(), code < 5 ? scales[code] : 0) << "code " << code;
    }
}

TEST(ProgramData, RepeatTextShowsEveryTempoOfTheTable)
{
    // The tempo table as the instrument documents it, row by row.
    const int expected[256] = {
        30,  31,  33,  34,  35,  36,  38,  39,  40,  42,  43,  44,  45,  47,  48,  49,  //
        51,  52,  53,  54,  56,  57,  58,  60,  61,  62,  63,  65,  66,  67,  69,  70,  //
        71,  72,  74,  75,  76,  78,  79,  80,  81,  83,  84,  85,  87,  88,  89,  90,  //
        92,  93,  94,  96,  97,  98,  99,  101, 102, 103, 105, 106, 107, 108, 110, 111, //
        112, 114, 115, 116, 117, 119, 120, 121, 123, 124, 125, 126, 128, 129, 130, 132, //
        133, 134, 136, 137, 138, 139, 141, 142, 143, 145, 146, 147, 149, 150, 151, 152, //
        154, 155, 156, 158, 159, 160, 162, 163, 164, 165, 167, 168, 169, 171, 172, 173, //
        174, 176, 177, 178, 180, 181, 182, 184, 185, 186, 187, 189, 190, 191, 193, 194, //
        195, 197, 198, 199, 200, 202, 203, 204, 206, 207, 208, 210, 211, 212, 213, 215, //
        216, 217, 219, 220, 221, 222, 224, 225, 226, 228, 229, 230, 232, 233, 234, 235, //
        237, 238, 239, 241, 242, 243, 245, 246, 247, 248, 250, 251, 252, 254, 255, 256, //
        258, 259, 260, 261, 263, 264, 265, 267, 268, 269, 270, 272, 273, 274, 276, 277, //
        278, 280, 281, 282, 283, 285, 286, 287, 289, 290, 291, 293, 294, 295, 296, 298, //
        299, 300, 302, 303, 304, 306, 307, 308, 309, 311, 312, 313, 315, 316, 317, 318, //
        320, 321, 322, 324, 325, 326, 328, 329, 330, 331, 333, 334, 335, 337, 338, 339, //
        341, 342, 343, 344, 346, 347, 348, 350, 351, 352, 354, 355, 356, 357, 359, 360, //
    };

    for (int index = 0; index < 256; ++index)
    {
        // Bits 14 and 15 of the tempo word and its low six bits are not part of the index.
        const auto word = static_cast<unsigned>((index << 6) | 0xC000 | 0x3F);
        // The word is stored low byte first. For index 1 it is 0xC07F, so byte 42 gets 0x7F and
        // byte 43 gets 0xC0, and the text must be "31 BPM". Byte 63 is set to 1 because the tempo
        // shows only when repeat is on.
        const auto program = programWithBytes(
            {{63, 1}, {42, static_cast<std::uint8_t>(word & 0xFF)}, {43, static_cast<std::uint8_t>(word >> 8)}});
        EXPECT_EQ(program.getRepeatText(), juce::String(expected[index]) + " BPM") << "index " << index;
    }
}

TEST(ProgramData, RepeatOffAndOnEdgeCases)
{
    // The word 0x3FC0 has all eight index bits set, which is index 255 and 360 BPM. With byte 63
    // at 0 the tempo is ignored.
    EXPECT_EQ(programWithBytes({{63, 0}, {42, 0xC0}, {43, 0x3F}}).getRepeatText(), "OFF");
    EXPECT_EQ(programWithBytes({{63, 1}, {42, 0xC0}, {43, 0x3F}}).getRepeatText(), "360 BPM");
    // The value 0xFF also counts as on. In the word 0xC000 only bits 14 and 15 are set, so the
    // index is 0 and the tempo 30.
    EXPECT_EQ(programWithBytes({{63, 0xFF}, {42, 0x00}, {43, 0xC0}}).getRepeatText(), "30 BPM");
}

TEST(ProgramData, CopiesAreIndependent)
{
    ProgramData original;
    original.setName("Lead");
    original.getInformation().setProgrammer("Ken");

    ProgramData copy = original;
    // Both the binary and the metadata are changed in the copy, since each could be shared by
    // mistake on its own.
    copy.setName("Other");
    copy.getInformation().setComment("changed");

    EXPECT_EQ(original.getName(), "Lead");
    EXPECT_TRUE(original.getInformation().getComment().isEmpty());
    EXPECT_EQ(copy.getInformation().getProgrammer(), "Ken");
}
