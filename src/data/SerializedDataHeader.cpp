/*
 * Writes and reads the block header field by field, both in the same order, so a change to one
 * side needs the same change in the other.
 */
#include "data/SerializedDataHeader.h"

namespace data
{
namespace
{
constexpr int dataIdLength = 8;

// Little-endian reads that give 0 for bytes past the end of the data.
std::uint32_t readUnsigned(juce::InputStream& input, int size)
{
    std::uint8_t bytes[4] = {};
    const auto got = input.read(bytes, size);
    // A field cut short counts as 0 as a whole, even if some of its bytes were read.
    if (got < size)
        return 0;
    std::uint32_t value = 0;
    // Starts at the last, most significant byte: 34 12 gives 0x12, then 0x1234.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}
} // namespace

bool SerializedDataHeaderWriter::write()
{
    const auto start = output->getPosition();

    char id[dataIdLength] = {};
    dataId.copy(id, dataIdLength);
    output->write(id, dataIdLength);
    output->writeShort(static_cast<short>(serializedHeaderSize));
    output->writeInt(dataSize);
    output->writeShort(static_cast<short>(attribute1));
    output->writeShort(static_cast<short>(attribute2));
    output->writeShort(static_cast<short>(attribute3));
    output->writeInt(sectionCount);
    output->writeInt(reserved);

    // The fields take 28 bytes, so four bytes of padding follow.
    while (output->getPosition() - start < serializedHeaderSize)
        output->writeByte(static_cast<char>(0xFF));
    return true;
}

int SerializedDataHeaderReader::read()
{
    const auto start = input->getPosition();

    // The extra byte stays zero and ends an identifier that fills all 8 bytes.
    char id[dataIdLength + 1] = {};
    if (input->read(id, dataIdLength) < dataIdLength)
        return 1;
    dataId.assign(id, std::strlen(id));

    headerSize = static_cast<std::uint16_t>(readUnsigned(*input, 2));
    dataSize = static_cast<std::int32_t>(readUnsigned(*input, 4));
    attribute1 = static_cast<std::uint16_t>(readUnsigned(*input, 2));
    attribute2 = static_cast<std::uint16_t>(readUnsigned(*input, 2));
    attribute3 = static_cast<std::uint16_t>(readUnsigned(*input, 2));
    sectionCount = static_cast<std::int32_t>(readUnsigned(*input, 4));
    reserved = static_cast<std::int32_t>(readUnsigned(*input, 4));

    // Uses the stored size, so the padding is skipped, as is the rest of a longer header.
    input->setPosition(start + headerSize);
    return 0;
}
} // namespace data
