/*
 * Opens a zip archive from a file or stream, lists its entries from the central directory, and
 * unpacks single entries on request into a map keyed by name. Both constructors first try to
 * replace the source with an in-memory copy and then read the directory, so later reads go through
 * `input` whichever it is. uncompressEntry takes an index into that list and lets readEntryBytes
 * fetch and check the bytes, after which getData finds them by name. The inflater and the running
 * total of produced bytes are shared by the entries of one object.
 */
#include "file/MemoryBasedZipUncompressor.h"

#include "platform/Utf8Text.h"

#include <zlib.h>

namespace
{
constexpr std::uint32_t localHeaderSignature = 0x04034B50;
constexpr std::uint32_t endRecordSignature = 0x06054B50;
constexpr int endRecordSize = 22;
constexpr int directoryRecordSize = 46;
constexpr int localHeaderSize = 30;
constexpr int maxCommentLength = 0xFFFF;
const juce::String readFailure = "Failed to open the zip file for reading";

// Archives up to this size are read into memory in one go, rather than with
// two reads for each of a thousand entries; larger ones are read from the file.
constexpr juce::int64 maxArchiveSizeInMemory = 64 << 20;

// Zip fields are little-endian and may be unaligned, so they are put together byte by byte: 50 4B
// gives 0x4B50.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t u32(const std::uint8_t* p)
{
    // Each byte is widened before the shift; as an int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool readExactly(juce::InputStream& in, juce::int64 position, void* buffer, int size)
{
    return in.setPosition(position) && in.read(buffer, size) == size;
}
} // namespace

/** A raw-deflate inflater, reset between entries. */
struct MemoryBasedZipUncompressor::Inflater
{
    // Negative window bits select raw deflate: zip entries carry no zlib header or trailer.
    Inflater() { ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
    z_stream* start()
    {
        if (! ready || inflateReset(&stream) != Z_OK)
            return nullptr;
        return &stream;
    }

    z_stream stream{};
    bool ready = false;
};

MemoryBasedZipUncompressor::MemoryBasedZipUncompressor(const juce::File& archive)
{
    if (! archive.existsAsFile())
        return; // nothing there, or a folder
    auto stream = std::make_unique<juce::FileInputStream>(archive);
    // A stream that failed to open is dropped, so `input` stays null and both calls below return
    // at once.
    if (stream->openedOk())
        input = std::move(stream);
    holdArchiveInMemory();
    readDirectory();
}

MemoryBasedZipUncompressor::MemoryBasedZipUncompressor(std::unique_ptr<juce::InputStream> archive)
    : input(std::move(archive))
{
    holdArchiveInMemory();
    readDirectory();
}

MemoryBasedZipUncompressor::~MemoryBasedZipUncompressor() = default;

void MemoryBasedZipUncompressor::holdArchiveInMemory()
{
    if (input == nullptr)
        return;
    const auto length = input->getTotalLength();
    // A stream of unknown length reports a negative one and stays as it is, like an archive above
    // the bound.
    if (length <= 0 || length > maxArchiveSizeInMemory || ! input->setPosition(0))
        return;
    archiveBytes.setSize(static_cast<size_t>(length));
    if (input->read(archiveBytes.getData(), static_cast<int>(length)) != static_cast<int>(length))
    {
        // The position is now uncertain, which does no harm because later reads set their own
        // position first.
        archiveBytes.reset(); // read from the stream as it comes
        return;
    }
    // The new stream refers to archiveBytes without copying, so the block must not change or go
    // away while `input` exists. The assignment also destroys the original stream.
    input = std::make_unique<juce::MemoryInputStream>(archiveBytes, false);
}

void MemoryBasedZipUncompressor::readDirectory()
{
    if (input == nullptr)
        return;

    // The end record is the last thing in the file, followed only by its comment.
    const auto length = input->getTotalLength();
    // The comment length is a 16-bit field, so the end record starts at most 22 + 65535 = 65557
    // bytes before the end of the file.
    const auto tailSize = static_cast<int>(juce::jmin<juce::int64>(length, endRecordSize + maxCommentLength));
    if (tailSize < endRecordSize)
        return;
    std::vector<std::uint8_t> tail(static_cast<size_t>(tailSize));
    if (! readExactly(*input, length - tailSize, tail.data(), tailSize))
        return;

    int endRecord = -1;
    // The search starts at the last place where a whole record fits, which keeps the field reads
    // below inside the tail, and goes backwards so that the signature nearest the end wins.
    for (int i = tailSize - endRecordSize; i >= 0; --i)
    {
        if (u32(tail.data() + i) == endRecordSignature)
        {
            endRecord = i;
            break;
        }
    }
    if (endRecord < 0)
        return;

    const auto* end = tail.data() + endRecord;
    const int entryCount = u16(end + 10);
    const auto directoryOffset = static_cast<juce::int64>(u32(end + 16));
    // Either case leaves the entry list empty. The offset test also keeps the size computed below
    // above zero.
    if (entryCount > maxEntries || directoryOffset >= length)
        return;

    // Real directories are a few hundred bytes an entry; records past this
    // bound are not read, which ends the entry list early.
    constexpr juce::int64 maxDirectorySize = 8 << 20;
    // Covers everything from the directory's start to the end of the file, up to the bound; the
    // entry count and the checks in the loop decide where reading stops.
    const auto directorySize = static_cast<size_t>(juce::jmin(length - directoryOffset, maxDirectorySize));
    std::vector<std::uint8_t> directory(directorySize);
    if (! readExactly(*input, directoryOffset, directory.data(), static_cast<int>(directorySize)))
        return;

    size_t position = 0;
    for (int i = 0; i < entryCount; ++i)
    {
        // The fixed 46 bytes must fit before the name length is read from them, and then the name
        // must fit too. Entries collected so far are kept when a record is cut off.
        if (position + directoryRecordSize > directorySize)
            break;
        const auto* record = directory.data() + position;
        const size_t nameLength = u16(record + 28);
        if (position + directoryRecordSize + nameLength > directorySize)
            break;

        Entry entry;
        // Method 0 means stored; any other value is handed to the inflater.
        entry.compressed = u16(record + 10) != 0;
        entry.time = u16(record + 12);
        entry.date = u16(record + 14);
        entry.crc = u32(record + 16);
        entry.compressedSize = u32(record + 20);
        entry.uncompressedSize = u32(record + 24);
        entry.headerOffset = u32(record + 42);
        entry.name = text::fromUntrustedUtf8(reinterpret_cast<const char*>(record + directoryRecordSize), nameLength);
        entries.push_back(std::move(entry));

        // Skips the name, extra field and comment: with an 8-byte name and neither of the others,
        // the next record is 54 bytes on.
        position += directoryRecordSize + nameLength + u16(record + 30) + u16(record + 32);
    }
}

juce::String MemoryBasedZipUncompressor::uncompressEntry(int index)
{
    if (index < 0 || index >= getNumEntries())
        return readFailure;

    const auto& entry = entries[static_cast<size_t>(index)];
    juce::MemoryBlock bytes;
    if (! readEntryBytes(entry, bytes))
        return readFailure;

    // Only entries that were read successfully count, including a repeated name whose bytes are
    // then dropped. readEntryBytes limits each entry to what is left, so its subtraction from
    // maxTotalSize cannot wrap around.
    totalUncompressed += bytes.getSize();
    if (totalUncompressed > maxTotalSize)
        return readFailure;

    data.emplace(entry.name, std::move(bytes)); // keeps the first of equal names
    return {};
}

const juce::MemoryBlock& MemoryBasedZipUncompressor::getData(const juce::String& name) const
{
    // Static, so that the returned reference outlives the call.
    static const juce::MemoryBlock none;
    const auto found = data.find(name);
    return found != data.end() ? found->second : none;
}

bool MemoryBasedZipUncompressor::readEntryBytes(const Entry& entry, juce::MemoryBlock& result)
{
    std::uint8_t header[localHeaderSize];
    // `input` is not null here: an entry exists only if the directory was read from it.
    if (! readExactly(*input, entry.headerOffset, header, localHeaderSize))
        return false;
    // Returns before the checksum test, so the entry is stored as an empty block and counts as a
    // success.
    if (u32(header) != localHeaderSignature)
        return true; // reads as empty

    // The lengths come from the local header, whose extra field may differ from the directory's.
    // With a header at 0, an 8-byte name and no extra field, the data starts at 38.
    const auto dataStart =
        static_cast<juce::int64>(entry.headerOffset) + localHeaderSize + u16(header + 26) + u16(header + 28);
    if (! input->setPosition(dataStart))
        return false;

    const auto limit = juce::jmin(maxEntrySize, maxTotalSize - totalUncompressed);
    juce::MemoryOutputStream output(result, false);
    std::uint8_t in[16384];
    std::uint8_t out[16384];
    auto remaining = static_cast<juce::int64>(entry.compressedSize);

    if (! entry.compressed)
    {
        // A stored entry's size is known beforehand, so one over the limit is refused before
        // reading any data.
        if (static_cast<size_t>(remaining) > limit)
            return false;
        while (remaining > 0)
        {
            const auto got = input->read(in, static_cast<int>(juce::jmin<juce::int64>(remaining, sizeof(in))));
            if (got <= 0)
                return false;
            output.write(in, static_cast<size_t>(got));
            remaining -= got;
        }
    }
    else
    {
        if (inflater == nullptr)
            inflater = std::make_unique<Inflater>();
        auto* stream = inflater->start();
        if (stream == nullptr)
            return false;

        int status = Z_OK;
        while (status != Z_STREAM_END)
        {
            if (stream->avail_in == 0)
            {
                if (remaining <= 0)
                    break;
                const auto got = input->read(in, static_cast<int>(juce::jmin<juce::int64>(remaining, sizeof(in))));
                if (got <= 0)
                    break;
                remaining -= got;
                stream->next_in = in;
                stream->avail_in = static_cast<uInt>(got);
            }
            stream->next_out = out;
            stream->avail_out = sizeof(out);
            status = inflate(stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END)
                break;
            output.write(out, sizeof(out) - stream->avail_out);
            // Tested after each chunk, so the output passes the limit by at most one 16 KiB
            // buffer.
            if (output.getDataSize() > limit)
                break;
        }
        // Both are tested, since the stream can reach its end in the very chunk that passes the
        // limit.
        if (status != Z_STREAM_END || output.getDataSize() > limit)
            return false;
    }

    // Trims the block to the bytes written; until then it may be larger, and the checksum would
    // cover the surplus.
    output.flush();
    return static_cast<std::uint32_t>(
               crc32(0, static_cast<const Bytef*>(result.getData()), static_cast<uInt>(result.getSize()))) == entry.crc;
}
