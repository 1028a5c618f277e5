#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>

namespace data
{
/** Size of the header in front of every container and every section. */
constexpr int serializedHeaderSize = 32;

/** Writes one 32-byte block header (little-endian): the identifier in 8 bytes
    (strncpy semantics: zero-padded, cut at 8 without terminator), headerSize 32,
    dataSize, three attributes, sectionCount, reserved, then 0xFF padding. */
class SerializedDataHeaderWriter
{
public:
    explicit SerializedDataHeaderWriter(juce::OutputStream& stream) : output(&stream) {}
    virtual ~SerializedDataHeaderWriter() = default;

    /** Writes the header at the stream's position; always true. */
    bool write();

    std::string dataId;
    std::int32_t sectionCount = 0;
    std::int32_t dataSize = 0;
    std::int32_t reserved = 0;
    std::uint16_t attribute1 = 0;
    std::uint16_t attribute2 = 0;
    std::uint16_t attribute3 = 0;

private:
    juce::OutputStream* output;
};

/** Reads one block header and leaves the stream at the start of the payload. */
class SerializedDataHeaderReader
{
public:
    explicit SerializedDataHeaderReader(juce::InputStream& stream) : input(&stream) {}
    virtual ~SerializedDataHeaderReader() = default;

    /** 0 on success, 1 when the 8 identifier bytes are not all there. Numeric
        fields beyond the end of the data read as 0. */
    int read();

    std::string dataId;
    std::int32_t sectionCount = 0;
    std::int32_t dataSize = 0;
    std::int32_t reserved = 0;
    std::uint16_t attribute1 = 0;
    std::uint16_t attribute2 = 0;
    std::uint16_t attribute3 = 0;
    std::uint16_t headerSize = 0;

private:
    juce::InputStream* input;
};
} // namespace data
