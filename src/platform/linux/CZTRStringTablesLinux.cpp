/*
 * Picks the built-in string tables for a language and reads the user's language from the
 * environment; whatever is not Japanese gets English.
 */
#include "platform/CZTRStringTables.h"

#include "resources/Strings.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace CZTRStringTables
{
Bytes mainTable(Language language)
{
    if (language == Language::Japanese)
        return {resources::japaneseStrings, resources::japaneseStringsSize};
    return {resources::englishStrings, resources::englishStringsSize};
}

Bytes extensionTable(Language language)
{
    if (language == Language::Japanese)
        return {resources::japaneseExtensionStrings, resources::japaneseExtensionStringsSize};
    return {resources::englishExtensionStrings, resources::englishExtensionStringsSize};
}

// gettext's order: an empty variable counts as unset.
Language userInterfaceLanguage()
{
    for (const auto* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const auto* value = std::getenv(variable);
        // The first variable with a value decides alone: LANGUAGE=de gives English even when LANG
        // is ja_JP.UTF-8. Only the start is compared, so region and encoding play no part.
        if (value != nullptr && *value != 0)
            return std::strncmp(value, "ja", 2) == 0 ? Language::Japanese : Language::English;
    }
    return Language::English;
}
} // namespace CZTRStringTables
