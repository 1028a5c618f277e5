/*
 * Checks how 8-bit program data travels through 7-bit MIDI messages: packing, framing,
 * recognising, and storing as a file of concatenated dumps. The generator builds messages, the
 * analyzer turns one message back into a kind, number and payload, and the file tests do both over
 * whole blocks, so a mismatch between the two sides shows as a failed round trip. Sizes recur
 * throughout: 80 program bytes pack to 92, which makes 100 bytes as a current-program dump and 102
 * with the two number bytes.
 */
#include "product/file/SysExFile.h"
#include "product/midi/SysExMessages.h"

#include <gtest/gtest.h>

using namespace x30417_midi;

namespace
{
// MemoryBlock indexes as plain char; unsigned bytes compare correctly with values such as 0xF7.
// The pointer is valid only while the block lives.
const std::uint8_t* bytes(const juce::MemoryBlock& block) { return static_cast<const std::uint8_t*>(block.getData()); }

AnalyzedInformation analyze(const juce::MemoryBlock& message)
{
    return MidiMessageAnalyzer::analyze(bytes(message), message.getSize(), pellixFamilyId);
}

// Step 37 is odd, so the 80 bytes all differ, and many have the top bit set (seed 0 gives 148 at
// index 4), which exercises the packing. The seed shifts the pattern, byte 0 being seed * 11 %
// 256, so programs of different slots can be told apart.
x30417_data::ProgramData programWithEveryByteValue(int seed)
{
    juce::MemoryBlock binary(80);
    for (size_t i = 0; i < 80; ++i)
        binary[i] = static_cast<char>((i * 37 + static_cast<size_t>(seed) * 11) % 256);
    x30417_data::ProgramData program;
    program.setBinary(binary);
    return program;
}
} // namespace

TEST(SysExPacking, GroupsOfSevenLedByTheirTopBits)
{
    // One leading byte per started group of seven: 80 bytes make 12 groups, so 80 + 12 = 92, and
    // 48 make 7, so 55.
    EXPECT_EQ(SysExGenerator::getPackedLength(80), 92u);
    EXPECT_EQ(SysExGenerator::getPackedLength(48), 55u);
    EXPECT_EQ(SysExGenerator::getPackedLength(7), 8u);
    EXPECT_EQ(SysExGenerator::getPackedLength(0), 0u);

    std::uint8_t source[80];
    for (size_t i = 0; i < 80; ++i)
        source[i] = static_cast<std::uint8_t>(i * 3);
    // Byte 2 would be 6, without a top bit; 0xFF gives the first group one to carry. From index 43
    // on (129) the pattern sets top bits by itself.
    source[2] = 0xFF;
    std::uint8_t packed[92];
    SysExGenerator::pack(packed, source, 80);

    EXPECT_EQ(packed[0] & 0x04, 0x04) << "the top bit of byte 2 is bit 2 of the leading byte";
    EXPECT_EQ(packed[3], 0x7F);
    for (const int leading : {0, 8, 16, 88})
        EXPECT_EQ(packed[leading] & 0x80, 0) << leading;
    for (size_t i = 0; i < 92; ++i)
        EXPECT_LT(packed[i], 0x80) << i;
    // The last group (bytes 77 to 79) has three data bytes after its leading byte.
    EXPECT_EQ(packed[89], source[77] & 0x7F);
    EXPECT_EQ(packed[91], source[79] & 0x7F);
    // Eleven full groups fill 88 bytes, so the last leading byte is at 88. Bytes 77 to 79 are 231,
    // 234 and 237, all above 127, hence its value is 7.
    EXPECT_EQ(packed[88], ((source[77] >> 7) | ((source[78] >> 7) << 1) | ((source[79] >> 7) << 2)));

    std::uint8_t unpacked[80];
    SysExGenerator::unpack(unpacked, packed, 80);
    EXPECT_EQ(std::memcmp(unpacked, source, 80), 0);
}

TEST(SysExMessages, BuiltMessagesHaveTheDocumentedFrames)
{
    const SysExGenerator generator(5, pellixFamilyId);
    const auto request = generator.makeProgramDumpRequest(13);
    // Channel 5 sits in the low half of the third byte (0x35). The number follows the function
    // byte as two 7-bit parts, low part first: 13 is 0x0D, 0x00.
    const std::uint8_t expectedRequest[] = {0xF0, 0x42, 0x35, 0x00, 0x01, 0x62, 0x1C, 0x0D, 0x00, 0xF7};
    ASSERT_EQ(request.getSize(), sizeof(expectedRequest));
    EXPECT_EQ(std::memcmp(request.getData(), expectedRequest, sizeof(expectedRequest)), 0);

    const auto program = programWithEveryByteValue(1);
    const auto dump = generator.makeProgramDump(200, program);
    // Seven bytes up to the function, two for the number, 92 packed and the closing 0xF7 make 102.
    // Number 200 is split into 0x48 + 1 * 128.
    ASSERT_EQ(dump.getSize(), 102u);
    EXPECT_EQ(bytes(dump)[6], 0x4C);
    EXPECT_EQ(bytes(dump)[7], 0x48);
    EXPECT_EQ(bytes(dump)[8], 0x01);
    EXPECT_EQ(bytes(dump)[101], 0xF7);
    EXPECT_EQ(generator.makeCurrentProgramDump(program).getSize(), 100u);
    EXPECT_EQ(generator.makeGlobalDumpRequest().getSize(), 8u);
    // 48 global bytes pack to 55; with seven header bytes and 0xF7 that is 63.
    EXPECT_EQ(generator.makeGlobalDump(juce::MemoryBlock(48, true)).getSize(), 63u);
    EXPECT_EQ(SysExGenerator::makeIdentityRequest().getSize(), 6u);

    const auto analysed = analyze(dump);
    EXPECT_EQ(analysed.kind, AnalyzedInformation::ProgramDump);
    EXPECT_EQ(analysed.number, 200);
    EXPECT_EQ(analysed.payload, juce::MemoryBlock(program.getBinary().data(), 80));
}

TEST(SysExMessages, AnalyzerClassifiesByFunctionLengthAndFamily)
{
    const SysExGenerator generator(0, pellixFamilyId);
    const auto program = programWithEveryByteValue(2);
    auto dump = generator.makeProgramDump(3, program);

    // Missing bytes break a dump but surplus ones do not: 101 bytes are Broken, 103 are still a
    // ProgramDump.
    auto shortDump = dump;
    shortDump.setSize(101);
    EXPECT_EQ(analyze(shortDump).kind, AnalyzedInformation::Broken);
    auto longDump = dump;
    longDump.append("\x00", 1);
    EXPECT_EQ(analyze(longDump).kind, AnalyzedInformation::ProgramDump);

    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ(analyze(SysExGenerator(channel, pellixFamilyId).makeCurrentProgramDump(program)).kind,
                  AnalyzedInformation::CurrentProgramDump);
    // The channel does not matter here, the family does: a different family value makes the
    // message None rather than Broken.
    EXPECT_EQ(analyze(SysExGenerator(0, 0x0163).makeCurrentProgramDump(program)).kind, AnalyzedInformation::None);

    auto withFunction = [](int function)
    {
        juce::MemoryBlock message;
        for (const int b : {0xF0, 0x42, 0x30, 0x00, 0x01, 0x62, function, 0xF7})
        {
            const auto byte = static_cast<std::uint8_t>(b);
            message.append(&byte, 1);
        }
        return message;
    };
    const std::pair<int, int> functions[] = {{0x23, AnalyzedInformation::Ack},
                                             {0x24, AnalyzedInformation::Nak},
                                             {0x26, AnalyzedInformation::OtherReply},
                                             {0x10, AnalyzedInformation::CurrentProgramDumpRequest},
                                             {0x0E, AnalyzedInformation::GlobalDumpRequest},
                                             {0x51, AnalyzedInformation::Broken},
                                             {0x77, AnalyzedInformation::None}};
    for (const auto& [function, kind] : functions)
        EXPECT_EQ(analyze(withFunction(function)).kind, kind) << function;

    // An identity reply is taken at 15 bytes with the whole message as payload; one byte less
    // gives None, not Broken as for a dump.
    const std::uint8_t identity[15] = {0xF0, 0x7E, 0x02, 0x06, 0x02, 0x42, 0x62, 0x01, 0x01, 0x00, 0, 0, 0, 0, 0xF7};
    const auto reply = MidiMessageAnalyzer::analyze(identity, 15, pellixFamilyId);
    EXPECT_EQ(reply.kind, AnalyzedInformation::IdentityReply);
    EXPECT_EQ(reply.payload.getSize(), 15u);
    EXPECT_EQ(MidiMessageAnalyzer::analyze(identity, 14, pellixFamilyId).kind, AnalyzedInformation::None);
}

TEST(SysExFile, ImportPlacesDumpsAndReportsProblemsWithOffsets)
{
    const SysExGenerator generator(0, pellixFamilyId);
    // The numbers beside the messages are their start offsets. Adding or resizing a message shifts
    // all later ones and the problem offsets expected below.
    juce::MemoryBlock file;
    auto add = [&file](const juce::MemoryBlock& message) { file.append(message.getData(), message.getSize()); };

    add(generator.makeCurrentProgramDump(programWithEveryByteValue(100))); // offset 0 → first free slot
    add(generator.makeProgramDump(0, programWithEveryByteValue(0)));       // 100
    add(generator.makeProgramDump(5, programWithEveryByteValue(5)));       // 202
    add(SysExGenerator::makeIdentityRequest());                            // 304, ignored
    const std::uint8_t foreign[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7};   // 310
    file.append(foreign, sizeof(foreign));
    auto broken = generator.makeProgramDump(2, programWithEveryByteValue(2)); // 316, cut short
    // Taking 40 bytes from the middle keeps both 0xF0 and 0xF7, so the remaining 62 bytes form one
    // closed message of the wrong length, and reading goes on at 378.
    broken.removeSection(50, 40);
    add(broken);
    // The status byte 0x90 ends the unfinished message: the three bytes before it are one problem
    // at 378, the stray 0x90 0x40 0x7F another at 381.
    const std::uint8_t interrupted[] = {0xF0, 0x42, 0x30, 0x90, 0x40, 0x7F}; // 378
    file.append(interrupted, sizeof(interrupted));
    add(generator.makeProgramDump(20, programWithEveryByteValue(20))); // 384, beyond 14 slots

    const auto imported = x30417_file::importSysEx(file, 14, pellixFamilyId);
    ASSERT_EQ(imported.programs.size(), 3u);
    // Slot 0 belongs to the numbered dump although the unnumbered one comes earlier in the file,
    // so an unnumbered dump can only be placed once the whole file has been read.
    EXPECT_EQ(imported.programs.at(0).getBinary(), programWithEveryByteValue(0).getBinary());
    EXPECT_EQ(imported.programs.at(5).getBinary(), programWithEveryByteValue(5).getBinary());
    EXPECT_EQ(imported.programs.at(1).getBinary(), programWithEveryByteValue(100).getBinary())
        << "the current-program dump takes the first slot no program dump took";

    std::vector<size_t> offsets;
    for (const auto& problem : imported.problems)
        offsets.push_back(problem.offset);
    EXPECT_EQ(offsets, (std::vector<size_t>{310, 316, 378, 381, 384}));
}

TEST(SysExFile, ExportWritesOneDumpPerProgramWithItsNumberAndChannel)
{
    std::map<int, x30417_data::ProgramData> programs{{0, programWithEveryByteValue(0)},
                                                     {13, programWithEveryByteValue(13)}};
    const auto file = x30417_file::exportSysEx(programs, 9, pellixFamilyId);
    ASSERT_EQ(file.getSize(), 204u);
    EXPECT_EQ(bytes(file)[2], 0x39);
    // The second dump starts at 102 and has its low number byte at 7. The map is ordered by slot,
    // so 13 comes after 0.
    EXPECT_EQ(bytes(file)[102 + 7], 13);

    const auto back = x30417_file::importSysEx(file, 14, pellixFamilyId);
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.programs.at(13).getBinary(), programs.at(13).getBinary());
}
