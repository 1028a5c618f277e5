// The string tables on Windows: the executable's own resources, one per table
// and language, and the user's interface language choosing between them.
#include "TestSupport.h"
#include "platform/CZTRResource.h"
#include "platform/CZTRStringTables.h"
#include "resources/Strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <windows.h>

using CZTRStringTables::Language;

namespace
{
std::unique_ptr<juce::XmlElement> parse(const CZTRStringTables::Bytes& bytes)
{
    // The size is passed along because a resource need not end with a zero.
    const auto text = juce::String::fromUTF8(static_cast<const char*>(bytes.data), static_cast<int>(bytes.size));
    // Malformed text gives a null pointer, which the caller checks before using the table.
    return juce::XmlDocument(text).getDocumentElement();
}
} // namespace

TEST(StringTablesWindows, EachTableAndLanguageIsTheResourceMadeFromItsOwnFile)
{
    struct Case
    {
        const char* name;
        CZTRStringTables::Bytes resource;
        const unsigned char* file; // the same file, as the build also embeds it
        std::size_t fileSize;
        const char* language;
        const char* key; // a key of the table and its text in the language
        const char* text;
    };
    // Each row pairs the resource with the embedded copy of the file it should come from. The key
    // belongs to one table and the text to one language, so a swapped table or language shows.
    const Case cases[] = {
        {"main, English", CZTRStringTables::mainTable(Language::English), resources::englishStrings,
         resources::englishStringsSize, "en", "CommonCancel", "Cancel"},
        {"main, Japanese", CZTRStringTables::mainTable(Language::Japanese), resources::japaneseStrings,
         resources::japaneseStringsSize, "ja", "CommonCancel", "キャンセル"},
        {"extension, English", CZTRStringTables::extensionTable(Language::English), resources::englishExtensionStrings,
         resources::englishExtensionStringsSize, "en", "MenuMidiCompareWithInstrument", "Compare with Instrument..."},
        {"extension, Japanese", CZTRStringTables::extensionTable(Language::Japanese),
         resources::japaneseExtensionStrings, resources::japaneseExtensionStringsSize, "ja",
         "MenuMidiCompareWithInstrument", "本体と比較..."},
    };
    for (const auto& c : cases)
    {
        // Names the row in any failure message below, since all rows run through the same checks.
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.resource.data, nullptr) << "no such resource in the executable";
        // The sizes must agree before the comparison, which reads that many bytes from both sides.
        // A fatal failure ends the whole test, later rows included.
        ASSERT_EQ(c.resource.size, c.fileSize);
        EXPECT_EQ(std::memcmp(c.resource.data, c.file, c.fileSize), 0) << "another file's bytes";

        // Equal bytes show only that both copies agree. The language attribute and one known text
        // show that they hold the right table.
        const auto table = parse(c.resource);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getTagName(), "Strings");
        EXPECT_EQ(table->getStringAttribute("Language"), c.language);
        const auto* entry = table->getChildByName(c.key);
        ASSERT_NE(entry, nullptr) << c.key;
        // The expected text is decoded as UTF-8, so the Japanese literals must have been compiled
        // to UTF-8 bytes.
        EXPECT_EQ(entry->getStringAttribute("Text"), juce::String::fromUTF8(c.text)) << c.key;
    }
}

TEST(StringTablesWindows, TheUsersInterfaceLanguageChoosesNotTheLanguageVariables)
{
    // The expectation is taken from the machine itself, so the test holds for any interface
    // language. Only the primary language is compared, without its regional part, and whatever is
    // not Japanese gives the English table.
    const auto expected = PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? CZTRResource::Table::Japanese
                                                                                       : CZTRResource::Table::English;
    // One of the two disagrees with the interface language whichever it is.
    for (const char* locale : {"ja_JP.UTF-8", "en_US.UTF-8"})
    {
        // All four variables get the same locale, so none is left to speak for the interface
        // language.
        const pellix_test::ScopedEnvironmentVariable language("LANGUAGE", locale), all("LC_ALL", locale),
            messages("LC_MESSAGES", locale), lang("LANG", locale);
        // With an English interface, the pass with "ja_JP.UTF-8" must still give the English
        // table.
        EXPECT_EQ(CZTRResource::tableForEnvironment(), expected) << locale;
    }
}
