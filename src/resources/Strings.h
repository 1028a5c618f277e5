#pragma once

#include <cstddef>

namespace resources
{
/** The string tables (src/resources/strings), embedded at build time. */
extern const unsigned char englishStrings[];
extern const std::size_t englishStringsSize;
extern const unsigned char japaneseStrings[];
extern const std::size_t japaneseStringsSize;
/** The texts of the commands beyond the basic librarian, a table of their own
    in each language, looked up after the main one. */
extern const unsigned char englishExtensionStrings[];
extern const std::size_t englishExtensionStringsSize;
extern const unsigned char japaneseExtensionStrings[];
extern const std::size_t japaneseExtensionStringsSize;
/** The Japanese translation of the framework's own texts (JUCE translation file). */
extern const unsigned char japaneseFrameworkTranslation[];
extern const std::size_t japaneseFrameworkTranslationSize;
} // namespace resources
