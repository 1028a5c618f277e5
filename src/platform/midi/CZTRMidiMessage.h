/*
 * Stores a message as a plain byte vector and reads its status and data bytes from it, giving 0
 * for a byte that is missing.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/** One MIDI message, owning a copy of its bytes. */
class CZTRMidiMessage
{
public:
    /* Stores three bytes whatever the status, so GetSize is 3 even for 0xC0. */
    CZTRMidiMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) : bytes{status, data1, data2} {}
    CZTRMidiMessage(const std::uint8_t* data, size_t size) : bytes(data, data + size) {}
    CZTRMidiMessage(const CZTRMidiMessage&) = default;
    CZTRMidiMessage& operator=(const CZTRMidiMessage&) = default;
    CZTRMidiMessage(CZTRMidiMessage&&) noexcept = default;
    CZTRMidiMessage& operator=(CZTRMidiMessage&&) noexcept = default;
    virtual ~CZTRMidiMessage() = default;

    const std::uint8_t* GetData() const noexcept { return bytes.data(); }
    std::uint32_t GetSize() const noexcept { return static_cast<std::uint32_t>(bytes.size()); }

    /* The length matters: a lone 0xFF is not meta and keeps its status, while 0xFF with two or
       more bytes after it reads as status 0. */
    bool IsMeta() const noexcept { return bytes.size() >= 3 && bytes[0] == 0xFF; }
    std::uint8_t GetStatus() const noexcept { return bytes.empty() || IsMeta() ? 0 : bytes[0]; }
    std::uint8_t GetData1() const noexcept { return bytes.size() < 2 || IsMeta() ? 0 : bytes[1]; }
    std::uint8_t GetData2() const noexcept { return bytes.size() < 3 || IsMeta() ? 0 : bytes[2]; }
    bool IsSysEx() const noexcept { return GetStatus() == 0xF0; }

private:
    std::vector<std::uint8_t> bytes;
};
