/*
 * Packs named byte blocks into one container and unpacks them again, with a header of the same
 * kind before each block and before the container as a whole. The writer reserves room for the
 * container header, appends a header and payload per section while keeping running totals, and
 * finish() goes back to fill in those totals. The reader takes the container header first, then as
 * many sections as it announces, using each section's stated size to find the next one.
 */
#include "data/SerializedSectionData.h"

#include "data/SerializedDataHeader.h"

namespace data
{
// Appends, so bytes already in the target stay: with 100 there, containerStart is 100.
SerializedSectionDataWriter::SerializedSectionDataWriter(SerializedData& target)
    : output(target.getMemoryBlock(), true), containerStart(output.getPosition())
{
    // Placeholder for the container header, which finish() writes over.
    output.writeRepeatedByte(static_cast<std::uint8_t>(0xFF), serializedHeaderSize);
}

void SerializedSectionDataWriter::addSection(const std::string& sectionId, const juce::MemoryBlock& payload)
{
    SerializedDataHeaderWriter header(output);
    header.dataId = sectionId;
    header.dataSize = static_cast<std::int32_t>(payload.getSize());
    header.sectionCount = 1;
    header.write();
    output.write(payload.getData(), payload.getSize());

    // Section headers count too: payloads of 10 and 20 bytes add 30 plus two header sizes.
    totalSectionBytes += static_cast<std::int32_t>(payload.getSize()) + serializedHeaderSize;
    ++sectionCount;
}

void SerializedSectionDataWriter::finish(const std::string& containerId)
{
    const auto end = output.getPosition();
    output.setPosition(containerStart);

    SerializedDataHeaderWriter header(output);
    header.dataId = containerId;
    header.dataSize = totalSectionBytes;
    header.sectionCount = sectionCount;
    header.write();

    output.setPosition(end);
}

SerializedSectionDataReader::SerializedSectionDataReader(const SerializedData& source)
    : input(source.getData(), source.getSize(), false)
{
}

bool SerializedSectionDataReader::read()
{
    const auto start = input.getPosition();

    SerializedDataHeaderReader header(input);
    if (header.read() != 0)
        return false;

    containerId = header.dataId;
    containerAttribute1 = header.attribute1;
    containerAttribute2 = header.attribute2;
    containerAttribute3 = header.attribute3;

    for (std::int32_t i = 0; i < header.sectionCount; ++i)
        if (! readSection())
            return false;

    input.setPosition(start + serializedHeaderSize + header.dataSize);
    return true;
}

bool SerializedSectionDataReader::readSection()
{
    const auto start = input.getPosition();

    SerializedDataHeaderReader header(input);
    if (header.read() != 0)
        return false;

    // Checked before allocating, so a negative or overlong size never reaches setSize(); a size
    // equal to the bytes left is accepted.
    if (header.dataSize < 0 || header.dataSize > input.getNumBytesRemaining())
        return false;

    Section section;
    section.id = header.dataId;
    section.attribute1 = header.attribute1;
    section.attribute2 = header.attribute2;
    section.attribute3 = header.attribute3;
    section.payload.setSize(static_cast<size_t>(header.dataSize));
    input.read(section.payload.getData(), header.dataSize);
    sections.push_back(std::move(section));

    input.setPosition(start + serializedHeaderSize + header.dataSize);
    return true;
}
} // namespace data
