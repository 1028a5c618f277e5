#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstring>

// Bytes from outside (files, archives, other programs, the command line) become
// text only through these. JUCE's strings assume well-formed UTF-8: an overlong
// or unfinished sequence makes them copy past the end of their own buffers.
// Kept in the lowest layer so that every layer can use it.
namespace text
{
/** Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing past
    U+10FFFF, no zero byte. */
inline bool isWellFormedUtf8(const char* bytes, size_t size) noexcept
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < size)
    {
        const unsigned lead = p[i];
        if (lead == 0)
            return false;
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        size_t following;
        unsigned code;
        if (lead >= 0xC2 && lead <= 0xDF)
            following = 1, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            following = 2, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            following = 3, code = lead & 0x07;
        else
            return false;
        if (size - i - 1 < following)
            return false;
        for (size_t k = 1; k <= following; ++k)
        {
            const unsigned byte = p[i + k];
            if ((byte & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (byte & 0x3F);
        }
        if ((following == 2 && code < 0x800) || (following == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += following + 1;
    }
    return true;
}

/** The text of well-formed UTF-8; otherwise the bytes as ASCII with '?' for
    every byte that is not printable ASCII, so that nothing is lost silently
    into a different but plausible text. */
inline juce::String fromUntrustedUtf8(const char* bytes, size_t size)
{
    if (bytes == nullptr || size == 0)
        return {};
    if (isWellFormedUtf8(bytes, size))
        return juce::String::fromUTF8(bytes, static_cast<int>(size));
    juce::String result;
    result.preallocateBytes(size);
    for (size_t i = 0; i < size; ++i)
    {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        result += static_cast<juce::juce_wchar>(byte >= 0x20 && byte < 0x7F ? byte : '?');
    }
    return result;
}

inline juce::String fromUntrustedUtf8(const char* zeroTerminated)
{
    return zeroTerminated != nullptr ? fromUntrustedUtf8(zeroTerminated, std::strlen(zeroTerminated)) : juce::String();
}
} // namespace text
