/*
 * Checks the byte format of the section container, and separately how a file name gets its
 * extension. A writer appends to a target: it is given sections one by one, and then finish sets
 * the container's identifier. A reader takes a container from its first byte and must have read it
 * before its identifier and sections are asked for. The tests fix the header bytes exactly, then
 * cover prefixes, long identifiers, repeated sections and damaged data.
 */
#include "data/SerializedDataHeader.h"
#include "data/SerializedSectionData.h"
#include "file/FileExtensionChecker.h"

#include <gtest/gtest.h>

using data::SerializedData;
using data::SerializedSectionDataReader;
using data::SerializedSectionDataWriter;

namespace
{
const std::uint8_t* bytesOf(const SerializedData& d) { return static_cast<const std::uint8_t*>(d.getData()); }

juce::MemoryBlock blockOf(std::initializer_list<int> bytes)
{
    juce::MemoryBlock block;
    // Only the low byte of each int goes in, so values should stay from 0 to 255; 256 would be
    // stored as 0.
    for (const int b : bytes)
        block.append(&b, 1); // little-endian: the low byte comes first
    return block;
}
} // namespace

TEST(SerializedContainer, HeaderLayoutIsExact)
{
    SerializedData target;
    {
        SerializedSectionDataWriter writer(target);
        writer.addSection("plxPrgD", blockOf({1, 2, 3}));
        writer.finish("plxProg");
    }

    ASSERT_EQ(target.getSize(), 32u + 32u + 3u);
    const auto* b = bytesOf(target);
    // After the eight identifier bytes come the header size, 32, and at bytes 10 to 13 the size of
    // what follows, low byte first. For the container that is 35: one section header of 32 and its
    // payload of 3. In the section header it is the payload alone, 3.
    const std::uint8_t container[32] = {'p', 'l', 'x', 'P', 'r', 'o', 'g', 0, 32, 0, 35, 0, 0,    0,    0,    0,
                                        0,   0,   0,   0,   1,   0,   0,   0, 0,  0, 0,  0, 0xFF, 0xFF, 0xFF, 0xFF};
    const std::uint8_t section[32] = {'p', 'l', 'x', 'P', 'r', 'g', 'D', 0, 32, 0, 3, 0, 0,    0,    0,    0,
                                      0,   0,   0,   0,   1,   0,   0,   0, 0,  0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(b, container, 32), 0);
    EXPECT_EQ(std::memcmp(b + 32, section, 32), 0);
    EXPECT_EQ(b[64], 1);
    EXPECT_EQ(b[66], 3);
}

TEST(SerializedContainer, EmptyContainerAndKeptPrefix)
{
    // The writer adds its container after bytes that are already in the target and must not
    // overwrite them.
    SerializedData target("ab", 2);
    {
        SerializedSectionDataWriter writer(target);
        writer.finish("plxLibD");
    }
    ASSERT_EQ(target.getSize(), 2u + 32u);
    EXPECT_EQ(std::memcmp(target.getData(), "ab", 2), 0);

    // The reader expects the header at the first byte, so the two bytes of the prefix have to be
    // left out.
    const SerializedData container(bytesOf(target) + 2, 32);
    SerializedSectionDataReader reader(container);
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.getContainerId(), "plxLibD");
    EXPECT_EQ(reader.getNumSections(), 0);
}

TEST(SerializedContainer, IdentifiersAreCutAtEightCharacters)
{
    SerializedData target;
    {
        SerializedSectionDataWriter writer(target);
        // The name has nine characters and the identifier field eight bytes, so the final s is
        // lost.
        writer.addSection("NineChars", {});
        writer.finish("plxProg");
    }
    EXPECT_EQ(std::memcmp(bytesOf(target) + 32, "NineChar", 8), 0);
    EXPECT_EQ(bytesOf(target)[40], 32) << "no terminator: the header size follows at once";

    SerializedSectionDataReader reader(target);
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.getSection(0).id, "NineChar");
    EXPECT_EQ(reader.getSection(0).payload.getSize(), 0u);
}

TEST(SerializedContainer, SectionsRoundTripInOrder)
{
    SerializedData target;
    {
        SerializedSectionDataWriter writer(target);
        writer.addSection("first", blockOf({9}));
        writer.addSection("second", {});
        // The identifier is used twice on purpose. Both sections must be kept as separate entries,
        // and the empty one between them must not end the list.
        writer.addSection("first", blockOf({7, 8}));
        writer.finish("box");
    }
    SerializedSectionDataReader reader(target);
    ASSERT_TRUE(reader.read());
    ASSERT_EQ(reader.getNumSections(), 3);
    EXPECT_EQ(reader.getSection(0).id, "first");
    EXPECT_EQ(reader.getSection(1).id, "second");
    EXPECT_EQ(reader.getSection(2).payload, blockOf({7, 8}));
}

TEST(SerializedContainer, BrokenContainersFailToRead)
{
    SerializedData good;
    {
        SerializedSectionDataWriter writer(good);
        writer.addSection("plxPrgD", blockOf({1, 2, 3, 4}));
        writer.finish("plxProg");
    }

    // Empty data fails at the container header.
    EXPECT_FALSE(SerializedSectionDataReader(SerializedData()).read());

    // A truncated payload (fewer bytes than the section claims) fails.
    const SerializedData truncated(good.getData(), good.getSize() - 1);
    EXPECT_FALSE(SerializedSectionDataReader(truncated).read());

    // A negative section size fails.
    SerializedData negative(good);
    auto* bytes = static_cast<std::uint8_t*>(negative.getMemoryBlock().getData());
    // Bytes 10 to 13 of the section header, which starts at 32, hold the payload size. Four 0xFF
    // bytes make it -1 as a signed 32-bit number.
    bytes[32 + 10] = 0xFF;
    bytes[32 + 11] = 0xFF;
    bytes[32 + 12] = 0xFF;
    bytes[32 + 13] = 0xFF;
    EXPECT_FALSE(SerializedSectionDataReader(negative).read());

    // An unfinished container starts with eight 0xFF bytes as its identifier.
    SerializedData unfinished;
    {
        // The writer goes out of scope without finish, so the header keeps the bytes it was given
        // at the start.
        SerializedSectionDataWriter writer(unfinished);
    }
    SerializedSectionDataReader reader(unfinished);
    // The result of read is ignored on purpose; only the identifier matters here.
    reader.read();
    EXPECT_EQ(reader.getContainerId(), std::string(8, '\xFF'));
}

TEST(FileExtensionChecker, ReplacesOnlyTheLastExtensionOfTheName)
{
    // The extension is given without its dot, which the checker adds. An empty one therefore
    // becomes just ".".
    const file::FileExtensionChecker checker("plxlib");
    EXPECT_EQ(checker.getExtension(), ".plxlib");
    EXPECT_EQ(file::FileExtensionChecker("").getExtension(), ".");

    // The folder has a dot in its own name, so a search for the last dot in the whole path would
    // cut "song" in the wrong place.
    const juce::File folder("/tmp/dir.old");
    const std::pair<const char*, const char*> cases[] = {
        {"song", "song.plxlib"}, {"song.txt", "song.plxlib"}, {"song.plxlib", "song.plxlib"}, {"a.b.c", "a.b.plxlib"}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(checker.withExtension(folder.getChildFile(name)), folder.getChildFile(expected)) << name;
}
