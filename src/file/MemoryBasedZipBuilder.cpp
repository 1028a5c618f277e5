/*
 * Builds a ZIP archive in one forward pass over an output stream, from entries held in memory.
 * addEntry() only queues data; writeToStream() then compresses each entry, notes its CRC, size and
 * offset in the entry, and writes its header, name and bytes. A second loop repeats those noted
 * values in the central directory, and the end record says where that directory lies. Since an
 * entry is compressed before its header is written, its sizes are known and the stream needs no
 * seeking back.
 */
#include "file/MemoryBasedZipBuilder.h"

#include <zlib.h>

#include <vector>

namespace
{
constexpr std::uint16_t versionNeeded = 10;
constexpr std::uint16_t versionMadeBy = 20;
constexpr std::uint16_t entryTime = 0x0000;
// Years since 1980 sit above bit 8: 0x4221 holds 33, month 1, day 1. The fixed stamp keeps the
// archive's bytes independent of when it is built.
constexpr std::uint16_t entryDate = 0x4221; // 1 January 2013
constexpr unsigned chunkSize = 2048;

/** One entry's bytes as they go into the archive, and their CRC. */
struct Compressed
{
    // Not owned: the entry's own bytes when stored, the Deflater's buffer when compressed.
    const void* data = nullptr;
    size_t size = 0;
    std::uint32_t crc = 0;
    bool ok = false;
};

/** A raw-deflate compressor reset between entries, compressing into one
    buffer it keeps: setting one up costs more than compressing a small entry,
    and a reset one gives the same bytes. */
class Deflater
{
public:
    Deflater() = default;
    ~Deflater() { end(); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    /** The bytes stay valid until the next call. */
    Compressed compress(const juce::MemoryBlock& input, int level)
    {
        Compressed result;
        const auto* data = static_cast<const Bytef*>(input.getData());
        const auto size = input.getSize();

        // The CRC covers the uncompressed bytes, in pieces: 5000 bytes go as 2048, 2048 and 904.
        uLong crc = crc32(0, Z_NULL, 0);
        for (size_t done = 0; done < size; done += chunkSize)
            crc = crc32(crc, data + done, static_cast<uInt>(juce::jmin<size_t>(chunkSize, size - done)));
        result.crc = static_cast<std::uint32_t>(crc);

        if (level <= 0)
        {
            result.data = data;
            result.size = size;
            result.ok = true;
            return result;
        }
        if (! startFor(level))
            return result;

        output.clear();
        Bytef buffer[chunkSize];
        size_t done = 0;
        int status = Z_OK;
        // Runs at least once, so that empty input still gets the Z_FINISH call that ends its
        // stream.
        do
        {
            const auto take = juce::jmin<size_t>(chunkSize, size - done);
            stream.next_in = const_cast<Bytef*>(data + done);
            stream.avail_in = static_cast<uInt>(take);
            done += take;
            const int flush = done == size ? Z_FINISH : Z_NO_FLUSH;
            // A full output buffer may mean more is waiting, so deflate() is called again until it
            // leaves room.
            do
            {
                stream.next_out = buffer;
                stream.avail_out = chunkSize;
                status = deflate(&stream, flush);
                output.insert(output.end(), buffer, buffer + (chunkSize - stream.avail_out));
            } while (stream.avail_out == 0);
        } while (done < size);

        result.data = output.data();
        result.size = output.size();
        // Anything but Z_STREAM_END after the last chunk means the stream is incomplete.
        result.ok = status == Z_STREAM_END;
        return result;
    }

private:
    bool startFor(int level)
    {
        if (ready && level == streamLevel)
            return deflateReset(&stream) == Z_OK;
        end();
        // Negative window bits select raw deflate, without the zlib header and checksum, as ZIP
        // entries need.
        ready = deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        streamLevel = level;
        return ready;
    }
    void end()
    {
        if (ready)
            deflateEnd(&stream);
        // Clears the allocator pointers too, so the next deflateInit2() uses zlib's defaults.
        stream = {};
        ready = false;
    }

    z_stream stream{};
    bool ready = false;
    int streamLevel = 0;
    std::vector<Bytef> output;
};

// This run of fields is the same in the local header and the directory record. The entry's CRC and
// compressed size must be set first.
void writeLocalFields(juce::OutputStream& out, const MemoryBasedZipBuilder::DataEntry& entry, int nameLength)
{
    out.writeShort(static_cast<short>(versionNeeded));
    out.writeShort(0); // flags
    // Method 8 is deflate, 0 is stored; the test must match the one in compress().
    out.writeShort(entry.compressionLevel > 0 ? 8 : 0);
    out.writeShort(static_cast<short>(entryTime));
    out.writeShort(static_cast<short>(entryDate));
    out.writeInt(static_cast<int>(entry.crc));
    out.writeInt(static_cast<int>(entry.compressedSize));
    out.writeInt(static_cast<int>(entry.data.getSize()));
    out.writeShort(static_cast<short>(nameLength));
    out.writeShort(0); // extra field length
}
} // namespace

void MemoryBasedZipBuilder::addEntry(const juce::String& name, const juce::MemoryBlock& data,
                                     const juce::String& storedName)
{
    DataEntry entry;
    entry.name = name;
    entry.data = juce::MemoryBlock(data); // JUCE's copy assignment memcpy()s from null when empty
    entry.storedName = storedName.isEmpty() ? name : storedName;
    entries.push_back(std::move(entry));
}

void MemoryBasedZipBuilder::addEntry(const juce::String& name, juce::MemoryBlock&& data, const juce::String& storedName)
{
    DataEntry entry;
    entry.name = name;
    entry.data = std::move(data);
    entry.storedName = storedName.isEmpty() ? name : storedName;
    entries.push_back(std::move(entry));
}

bool MemoryBasedZipBuilder::writeToStream(juce::OutputStream& out)
{
    // Offsets count from here, so the archive may start in mid-stream.
    const auto archiveStart = out.getPosition();

    Deflater deflater;
    for (auto& entry : entries)
    {
        const auto compressed = deflater.compress(entry.data, entry.compressionLevel);
        if (! compressed.ok)
            return false;

        const auto name = entry.storedName.toStdString();
        entry.crc = compressed.crc;
        entry.compressedSize = static_cast<std::uint32_t>(compressed.size);
        // A first entry with a 5-byte name and 10 stored bytes takes 30 + 5 + 10, so the second
        // one's offset is 45.
        entry.headerOffset = static_cast<std::uint32_t>(out.getPosition() - archiveStart);

        out.writeInt(0x04034B50);
        writeLocalFields(out, entry, static_cast<int>(name.size()));
        if (! out.write(name.data(), name.size()) || ! out.write(compressed.data, compressed.size))
            return false;
    }

    const auto directoryStart = out.getPosition() - archiveStart;
    for (const auto& entry : entries)
    {
        const auto name = entry.storedName.toStdString();
        out.writeInt(0x02014B50);
        out.writeShort(static_cast<short>(versionMadeBy));
        writeLocalFields(out, entry, static_cast<int>(name.size()));
        out.writeShort(0); // comment length
        out.writeShort(0); // disk number
        out.writeShort(0); // internal attributes
        out.writeInt(0);   // external attributes
        out.writeInt(static_cast<int>(entry.headerOffset));
        if (! out.write(name.data(), name.size()))
            return false;
    }
    // With just one such entry the directory starts at 45 and takes 46 + 5 = 51 bytes.
    const auto directorySize = out.getPosition() - archiveStart - directoryStart;

    out.writeInt(0x06054B50);
    out.writeShort(0); // this disk
    out.writeShort(0); // disk with the directory
    out.writeShort(static_cast<short>(entries.size()));
    out.writeShort(static_cast<short>(entries.size()));
    out.writeInt(static_cast<int>(directorySize));
    out.writeInt(static_cast<int>(directoryStart));
    return out.writeShort(0); // comment length
}
