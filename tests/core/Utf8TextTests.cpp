/*
 * Pins down which byte sequences count as UTF-8 and how malformed ones are turned into text.
 */
#include "platform/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8Text, OnlyStrictUtf8IsWellFormed)
{
    // Overlong means a longer form than the value needs: e0 89 9a would decode to U+025A, which
    // fits two bytes. The strings are passed with their size, so a zero byte inside is seen as
    // content and not taken for the end.
    const struct
    {
        std::string bytes;
        bool wellFormed;
    } cases[] = {
        {"plain ASCII", true},
        {"\xc3\xa9\xe4\xbd\x9c\xf0\x9f\x8e\xb9", true}, // 2, 3 and 4 bytes
        {"\xf4\x8f\xbf\xbf", true},                     // U+10FFFF
        {"\xe0\x89\x9a", false},                        // overlong (found by fuzzing)
        {"\xc0\xaf", false},                            // overlong '/'
        {"\xed\xa0\x80", false},                        // a surrogate
        {"\xf4\x90\x80\x80", false},                    // past U+10FFFF
        {"\xe4\xbd", false},                            // cut off
        {"\x9c", false},                                // continuation without lead
        {std::string("a\0b", 3), false},                // zero byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::isWellFormedUtf8(c.bytes.data(), c.bytes.size()), c.wellFormed) << c.bytes;
}

TEST(Utf8Text, MalformedBytesBecomeVisibleQuestionMarks)
{
    const std::string malformed = "Prog_\xe0\x89\x9a.bin";
    const auto decoded = text::fromUntrustedUtf8(malformed.data(), malformed.size());
    // Each of the three bad bytes becomes one question mark, while the ASCII around them stays.
    EXPECT_EQ(decoded, "Prog_???.bin");
    EXPECT_EQ(decoded.trimStart(), decoded) << "the result is safe to work with";
    EXPECT_EQ(text::fromUntrustedUtf8("\xe4\xbd\x9c"), juce::String(juce::CharPointer_UTF8("\xe4\xbd\x9c")));
    EXPECT_EQ(text::fromUntrustedUtf8(nullptr), juce::String());
}
