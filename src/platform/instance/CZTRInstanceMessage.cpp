/*
 * Turns an argument list into one length-prefixed message and back. Reading goes through walk():
 * scan() runs it on the bytes so far and collects nothing, parse() runs it again to fill the list,
 * so both judge a message by the same rules. encode() measures and checks first and writes only
 * afterwards. No state outlives a call.
 */
#include "platform/instance/CZTRInstanceMessage.h"

#include "platform/Utf8Text.h"

#include <cstring>

namespace
{
// Builds the value by shifts, so neither the machine's byte order nor the alignment of the bytes
// matters: 02 01 00 00 gives 258. The caller must have four readable bytes.
std::uint32_t readLittleEndian32(const std::uint8_t* bytes) noexcept
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

void appendLittleEndian32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

constexpr std::size_t lengthFieldSize = 4;

/** Walks the message once; collects the arguments when asked to. */
CZTRInstanceMessage::Scan walk(const std::uint8_t* data, std::size_t size, std::vector<std::string>* arguments)
{
    using Scan = CZTRInstanceMessage::Scan;
    if (size > CZTRInstanceMessage::maxSize || (data == nullptr && size != 0))
        return Scan::invalid;

    // Compares only as many magic bytes as have arrived: a wrong first byte is refused without
    // waiting for the header, while no bytes at all stay incomplete.
    const auto& magic = CZTRInstanceMessage::magic;
    const auto magicBytes = size < magic.size() ? size : magic.size();
    if (magicBytes > 0 && std::memcmp(data, magic.data(), magicBytes) != 0)
        return Scan::invalid;
    if (size < CZTRInstanceMessage::headerSize)
        return Scan::incomplete;

    const std::size_t count = readLittleEndian32(data + magic.size());
    // Every argument takes at least its length field.
    if (count > (CZTRInstanceMessage::maxSize - CZTRInstanceMessage::headerSize) / lengthFieldSize)
        return Scan::invalid;
    if (arguments != nullptr)
        arguments->reserve(count);

    std::size_t position = CZTRInstanceMessage::headerSize;
    for (std::size_t index = 0; index < count; ++index)
    {
        // The remaining arguments' length fields must still fit under the cap.
        if ((count - index) * lengthFieldSize > CZTRInstanceMessage::maxSize - position)
            return Scan::invalid;
        if (size - position < lengthFieldSize)
            return Scan::incomplete;
        const std::size_t length = readLittleEndian32(data + position);
        position += lengthFieldSize;
        // The check above left position at most size, and so at most maxSize: the subtraction
        // cannot wrap, however large the length read.
        if (length > CZTRInstanceMessage::maxSize - position)
            return Scan::invalid;
        if (size - position < length)
            return Scan::incomplete;
        const auto* text = reinterpret_cast<const char*>(data + position);
        if (! text::isWellFormedUtf8(text, length))
            return Scan::invalid;
        if (arguments != nullptr)
            arguments->emplace_back(text, length);
        position += length;
    }
    // A count of 0 is complete at exactly 8 bytes; a ninth byte makes the message invalid.
    return position == size ? Scan::complete : Scan::invalid;
}
} // namespace

CZTRInstanceMessage::Scan CZTRInstanceMessage::scan(const std::uint8_t* data, std::size_t size)
{
    return walk(data, size, nullptr);
}

std::optional<std::vector<std::string>> CZTRInstanceMessage::parse(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments;
    if (walk(data, size, &arguments) != Scan::complete)
        return std::nullopt;
    return arguments;
}

std::optional<std::vector<std::uint8_t>> CZTRInstanceMessage::encode(const std::vector<std::string>& arguments)
{
    std::size_t total = headerSize;
    for (const auto& argument : arguments)
    {
        if (! text::isWellFormedUtf8(argument.data(), argument.size()))
            return std::nullopt;
        // The first test keeps the sum in the second from overflowing, and total never passes
        // maxSize. A single argument may take 65536 - 8 - 4 = 65524 bytes.
        if (argument.size() > maxSize || lengthFieldSize + argument.size() > maxSize - total)
            return std::nullopt;
        total += lengthFieldSize + argument.size();
    }

    std::vector<std::uint8_t> bytes;
    bytes.reserve(total);
    bytes.insert(bytes.end(), magic.begin(), magic.end());
    appendLittleEndian32(bytes, static_cast<std::uint32_t>(arguments.size()));
    for (const auto& argument : arguments)
    {
        appendLittleEndian32(bytes, static_cast<std::uint32_t>(argument.size()));
        bytes.insert(bytes.end(), argument.begin(), argument.end());
    }
    return bytes;
}
