/*
 * Builds ZIP archives in memory and reads them back, checking the exact bytes written, the round
 * trip and the limits the reader keeps. One helper collects a builder's output in a block, another
 * wraps a block in a reader, and two more pick little-endian fields out of it. uncompressEntry
 * returns an error text, empty on success, and the tests call it for an entry before they take its
 * content with getData. The limits apply to a single entry, to the sum of all entries and to their
 * number.
 */
#include "TestSupport.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/MemoryBasedZipUncompressor.h"

#include <zlib.h>

namespace
{
juce::MemoryBlock build(MemoryBasedZipBuilder& builder)
{
    juce::MemoryBlock archive;
    {
        // The stream may grow the block beyond what was written and trims it when destroyed, so it
        // has to go out of scope before archive is returned.
        juce::MemoryOutputStream out(archive, false);
        EXPECT_TRUE(builder.writeToStream(out));
    }
    return archive;
}

// The reader gets its own copy of the bytes, so a temporary such as the result of build may be
// passed in.
MemoryBasedZipUncompressor open(const juce::MemoryBlock& archive)
{
    // JUCE's stream cannot copy an empty block (it would memcpy from null).
    return MemoryBasedZipUncompressor(std::make_unique<juce::MemoryInputStream>(archive, ! archive.isEmpty()));
}

// The fourth byte is made unsigned before the shift, as 0x80 or more shifted by 24 would not fit
// an int. The caller keeps at + 4 within the block.
std::uint32_t u32(const juce::MemoryBlock& b, size_t at)
{
    const auto* p = static_cast<const std::uint8_t*>(b.getData()) + at;
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

std::uint16_t u16(const juce::MemoryBlock& b, size_t at)
{
    const auto* p = static_cast<const std::uint8_t*>(b.getData()) + at;
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

juce::MemoryBlock zeros(size_t size)
{
    juce::MemoryBlock block(size, true);
    return block;
}
} // namespace

TEST(ZipArchive, LocalHeaderDirectoryAndEndRecordAreExact)
{
    MemoryBasedZipBuilder builder;
    const juce::MemoryBlock content("hello hello hello", 17);
    builder.addEntry("a.txt", content);
    const auto archive = build(builder);

    EXPECT_EQ(u32(archive, 0), 0x04034B50u);
    EXPECT_EQ(u16(archive, 4), 10);      // version needed
    EXPECT_EQ(u16(archive, 6), 0);       // flags
    EXPECT_EQ(u16(archive, 8), 8);       // deflate
    EXPECT_EQ(u16(archive, 10), 0);      // time
    // The date packs years since 1980, month and day into 7, 4 and 5 bits: 33 * 512 + 1 * 32 + 1 =
    // 0x4221.
    EXPECT_EQ(u16(archive, 12), 0x4221); // 1 January 2013
    EXPECT_EQ(u32(archive, 14), static_cast<std::uint32_t>(crc32(0, static_cast<const Bytef*>(content.getData()), 17)));
    // Not compared with a constant: it is checked against zlib's own result below and then used to
    // find the directory.
    const auto compressedSize = u32(archive, 18);
    EXPECT_EQ(u32(archive, 22), 17u);
    EXPECT_EQ(u16(archive, 26), 5);
    EXPECT_EQ(u16(archive, 28), 0);
    EXPECT_EQ(juce::String(static_cast<const char*>(archive.getData()) + 30, 5), "a.txt");

    // The compressed bytes are what zlib makes of the content: raw deflate,
    // level 5, window 15, memory level 8, default strategy.
    juce::MemoryBlock expected(64);
    z_stream z{};
    // The negative window size asks zlib for a stream without its own header and checksum, as ZIP
    // entries need.
    deflateInit2(&z, 5, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    z.next_in = static_cast<Bytef*>(const_cast<void*>(content.getData()));
    z.avail_in = 17;
    z.next_out = static_cast<Bytef*>(expected.getData());
    z.avail_out = 64;
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    ASSERT_EQ(compressedSize, z.total_out);
    // The data begins after the 30-byte local header and the 5-byte name.
    EXPECT_EQ(std::memcmp(static_cast<const char*>(archive.getData()) + 35, expected.getData(), z.total_out), 0);
    deflateEnd(&z);

    const size_t directory = 35 + compressedSize;
    EXPECT_EQ(u32(archive, directory), 0x02014B50u);
    EXPECT_EQ(u16(archive, directory + 4), 20); // version made by
    EXPECT_EQ(u16(archive, directory + 6), 10);
    EXPECT_EQ(u16(archive, directory + 14), 0x4221);
    EXPECT_EQ(u32(archive, directory + 42), 0u); // local header offset
    // A directory record is 46 bytes plus the name, so 51 here, which is also the directory size
    // expected at end + 12.
    const size_t end = directory + 46 + 5;
    EXPECT_EQ(u32(archive, end), 0x06054B50u);
    EXPECT_EQ(u16(archive, end + 8), 1);
    EXPECT_EQ(u16(archive, end + 10), 1);
    EXPECT_EQ(u32(archive, end + 12), 51u);
    EXPECT_EQ(u32(archive, end + 16), directory);
    // The end record takes 22 bytes without a comment, and nothing may follow it.
    EXPECT_EQ(archive.getSize(), end + 22);
}

TEST(ZipArchive, RoundTripKeepsTheFirstOfEqualNamesAndReadsEmptyEntries)
{
    MemoryBasedZipBuilder builder;
    juce::MemoryBlock big(100000);
    for (size_t i = 0; i < big.getSize(); ++i)
        big[i] = static_cast<char>((i * 7919) % 251);
    builder.addEntry("big.bin", big);
    builder.addEntry("twice", juce::MemoryBlock("first", 5));
    // The builder writes both entries of this name, hence four in all; it is the lookup by name
    // that settles on the first.
    builder.addEntry("twice", juce::MemoryBlock("second", 6));
    builder.addEntry("empty", {});
    const auto archive = build(builder);

    auto reader = open(archive);
    ASSERT_EQ(reader.getNumEntries(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(reader.uncompressEntry(i).isEmpty()) << i;
    EXPECT_EQ(reader.getData("big.bin"), big);
    EXPECT_EQ(reader.getData("twice"), juce::MemoryBlock("first", 5));
    EXPECT_TRUE(reader.contains("empty"));
    EXPECT_EQ(reader.getData("empty").getSize(), 0u);
    EXPECT_FALSE(reader.contains("missing"));
    EXPECT_EQ(reader.getEntry(0).date, 0x4221);
}

TEST(ZipArchive, NonArchivesHaveNoEntries)
{
    // No bytes at all, an end signature without the rest of its record, and a block long enough
    // for a record but without a signature.
    for (const auto& bytes : {juce::MemoryBlock(), juce::MemoryBlock("PK\x05\x06", 4), zeros(5000)})
        EXPECT_EQ(open(bytes).getNumEntries(), 0);
    EXPECT_EQ(MemoryBasedZipUncompressor(juce::File("/nonexistent/file.plxlib")).getNumEntries(), 0);
}

TEST(ZipArchive, DamagedEntryFails)
{
    MemoryBasedZipBuilder builder;
    builder.addEntry("data", zeros(1000));
    auto archive = build(builder);
    // 30 header bytes and the four-letter name put the stream at 34, so its third byte is changed.
    // The directory stays intact: the entry is still listed and fails only when uncompressed.
    static_cast<char*>(archive.getData())[30 + 4 + 2] ^= 0x55; // inside the deflate stream
    auto reader = open(archive);
    ASSERT_EQ(reader.getNumEntries(), 1);
    EXPECT_EQ(reader.uncompressEntry(0), "Failed to open the zip file for reading");
}

TEST(ZipArchive, HostileArchivesAreBounded)
{
    {
        // One entry that inflates past 4 MiB: a few kilobytes in the archive.
        MemoryBasedZipBuilder builder;
        // The limit is inclusive: one byte more fails, exactly maxEntrySize passes, even after the
        // failed entry.
        builder.addEntry("bomb", zeros(MemoryBasedZipUncompressor::maxEntrySize + 1));
        builder.addEntry("fine", zeros(MemoryBasedZipUncompressor::maxEntrySize));
        const auto archive = build(builder);
        EXPECT_LT(archive.getSize(), 20000u);
        auto reader = open(archive);
        EXPECT_FALSE(reader.uncompressEntry(0).isEmpty());
        EXPECT_TRUE(reader.uncompressEntry(1).isEmpty());
    }
    {
        // Entries that together inflate past 16 MiB.
        MemoryBasedZipBuilder builder;
        // Each part is just within the limit for one entry. Four add up to 16 MiB and still pass,
        // so the fifth fails by the running total alone.
        for (int i = 0; i < 5; ++i)
            builder.addEntry("part" + juce::String(i), zeros(MemoryBasedZipUncompressor::maxEntrySize));
        auto reader = open(build(builder));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(reader.uncompressEntry(i).isEmpty()) << i;
        EXPECT_FALSE(reader.uncompressEntry(4).isEmpty());
    }
    {
        // More than 4096 entries.
        MemoryBasedZipBuilder builder;
        // The <= adds one entry more than allowed. The whole archive is then refused, not cut to
        // the first 4096.
        for (int i = 0; i <= MemoryBasedZipUncompressor::maxEntries; ++i)
            builder.addEntry(juce::String(i), {});
        EXPECT_EQ(open(build(builder)).getNumEntries(), 0);
    }
    {
        // An entry that claims a huge size is read by what it really holds.
        MemoryBasedZipBuilder builder;
        builder.addEntry("claims", juce::MemoryBlock("abc", 3));
        auto archive = build(builder);
        auto* bytes = static_cast<std::uint8_t*>(archive.getData());
        // Counted from the end: 22 bytes of end record, 46 of directory record and 6 for the name.
        // Offsets 20 and 24 in that record hold the compressed and uncompressed sizes.
        const size_t directory = archive.getSize() - 22 - 46 - 6;
        for (const size_t field : {directory + 20, directory + 24})
            std::memset(bytes + field, 0xFF, 4);
        auto reader = open(archive);
        ASSERT_EQ(reader.getNumEntries(), 1);
        EXPECT_TRUE(reader.uncompressEntry(0).isEmpty());
        EXPECT_EQ(reader.getData("claims"), juce::MemoryBlock("abc", 3));
    }
}
