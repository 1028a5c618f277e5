#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/** The command line a second launch hands to the first, as bytes:

        4 bytes   magic and version: 'P' 'X' 'H' 1
        4 bytes   argument count, little-endian
        per argument:
        4 bytes   length in bytes, little-endian
        n bytes   the argument, well-formed UTF-8 without zero bytes

    Nothing may follow the last argument, and the whole message is at most
    maxSize bytes. Anything else is dropped whole. Pure functions, no state:
    safe on any thread. */
class CZTRInstanceMessage
{
public:
    static constexpr std::array<std::uint8_t, 4> magic{{'P', 'X', 'H', 1}};
    static constexpr std::size_t headerSize = 8;
    static constexpr std::size_t maxSize = 64 * 1024;
    /** The one byte a receiver answers for a delivered message. */
    static constexpr std::uint8_t acknowledgement = 0x06;

    enum class Scan
    {
        invalid,    ///< no message can begin with these bytes
        incomplete, ///< a message may still follow from more bytes
        complete    ///< exactly one well-formed message
    };

    /** Judges the bytes received so far, so that a reader can drop a
        connection as soon as what it sent can never become a message. */
    static Scan scan(const std::uint8_t* data, std::size_t size);

    /** The arguments of a complete, well-formed message; nothing otherwise. */
    static std::optional<std::vector<std::string>> parse(const std::uint8_t* data, std::size_t size);

    /** The message for these arguments (UTF-8); nothing when an argument is
        not well-formed UTF-8 or the whole would exceed maxSize. */
    static std::optional<std::vector<std::uint8_t>> encode(const std::vector<std::string>& arguments);
};
