#pragma once

#include <cstddef>

/** Where the localised string tables come from and which one the user asks for.
    Each table is a UTF-8 XML document. On Linux they are built into the
    program; on Windows they are the executable's own resources of type "xml",
    "LocalizableStrings" and "ExtensionStrings", in English (United States,
    1033) and Japanese (1041), so every executable that shows our texts links
    them (src/resources/windows/strings.rc). */
namespace CZTRStringTables
{
enum class Language
{
    English,
    Japanese
};

/** A table's bytes, valid for the life of the program; data is null and size 0
    when the program holds no such table. */
struct Bytes
{
    const void* data = nullptr;
    std::size_t size = 0;
};

/** The main table of a language. */
Bytes mainTable(Language language);
/** The smaller table of the commands beyond the basic librarian. */
Bytes extensionTable(Language language);

/** The language the user's interface asks for: Japanese on Linux when the first
    of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set begins with "ja", on
    Windows when the user's interface language (GetUserDefaultUILanguage) is
    Japanese; English otherwise. */
Language userInterfaceLanguage();
} // namespace CZTRStringTables
