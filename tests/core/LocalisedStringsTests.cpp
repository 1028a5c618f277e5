/*
 * Checks the built-in text tables, the lookup that reads them and the choice of language. The
 * table tests parse the embedded XML directly and compare the English and Japanese entries. The
 * fixture tests go through the shared CZTRResource instance, where a table has to be loaded before
 * getLocalizedString can give its texts. A lookup tries the main table first and then the
 * extension table, so the two must have no key in common. The language model takes its setting
 * from the loaded table when detectLanguage is called, so the order is load, detect, then ask.
 */
#include "TestSupport.h"
#include "file/FileResult.h"
#include "platform/CZTRResource.h"
#include "product/application/CurrentLanguageModel.h"
#include "product/file/FileResultText.h"
#include "resources/Strings.h"

#include <cstdlib>
#include <optional>

namespace
{
// Gives the root element, or null if the bytes are not well-formed XML, so callers check for null
// before using it. The text is decoded as UTF-8, which the Japanese tables need.
std::unique_ptr<juce::XmlElement> parseTable(const unsigned char* data, size_t size)
{
    return juce::XmlDocument(juce::String::fromUTF8(reinterpret_cast<const char*>(data), static_cast<int>(size)))
        .getDocumentElement();
}

using LocalisedStrings = pellix_test::SingletonTest;
} // namespace

// Entries are compared by position, so both tables have to list their keys in the same order, not
// just hold the same set.
TEST(StringTables, BothHoldTheSameKeysAndEveryTextThatShouldExist)
{
    const auto english = parseTable(resources::englishStrings, resources::englishStringsSize);
    const auto japanese = parseTable(resources::japaneseStrings, resources::japaneseStringsSize);
    ASSERT_NE(english, nullptr);
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(english->getTagName(), "Strings");
    EXPECT_EQ(english->getStringAttribute("Language"), "en");
    EXPECT_EQ(japanese->getStringAttribute("Language"), "ja");
    // The count is fixed on purpose: a new key has to go into both tables, and the number here and
    // in the loop has to follow. A shorter table must stop the test, since getChildElement gives
    // null past the end.
    ASSERT_EQ(english->getNumChildElements(), 154);
    ASSERT_EQ(japanese->getNumChildElements(), 154);

    // The second lines of these results have no text.
    const juce::StringArray emptyByDesign{"MidiCommunicationNoErrorDetail", "MidiCommunicationCanceledDetail",
                                          "MidiCommunicationErrorFailedToOpenDialogDetail",
                                          "MidiCommunicationErrorReceiveNakOnReceiveDetail",
                                          "MidiCommunicationErrorMessageBrokenDetail"};
    juce::StringArray keys;
    for (int i = 0; i < 154; ++i)
    {
        const auto* en = english->getChildElement(i);
        const auto* ja = japanese->getChildElement(i);
        EXPECT_EQ(en->getTagName(), ja->getTagName()) << "entry " << i;
        // A key that occurs twice would pass the comparison above if both tables repeated it, so
        // the keys seen so far are collected.
        EXPECT_FALSE(keys.contains(en->getTagName())) << "duplicate " << en->getTagName();
        keys.add(en->getTagName());
        const bool mayBeEmpty = emptyByDesign.contains(en->getTagName());
        // Works in both directions: a key on the list must be empty and any other must have text.
        // Filling in one of the listed texts therefore means taking its key off the list.
        EXPECT_EQ(en->getStringAttribute("Text").isEmpty(), mayBeEmpty) << en->getTagName();
        EXPECT_EQ(ja->getStringAttribute("Text").isEmpty(), mayBeEmpty) << ja->getTagName();
    }
}

TEST(StringTables, TheExtensionTablesHoldTheSameKeysNoneOfTheMainTablesAndAllHaveText)
{
    const auto main = parseTable(resources::englishStrings, resources::englishStringsSize);
    const auto english = parseTable(resources::englishExtensionStrings, resources::englishExtensionStringsSize);
    const auto japanese = parseTable(resources::japaneseExtensionStrings, resources::japaneseExtensionStringsSize);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(english, nullptr);
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(english->getStringAttribute("Language"), "en");
    EXPECT_EQ(japanese->getStringAttribute("Language"), "ja");
    // Without this, two empty tables would pass, because the loop would check nothing.
    ASSERT_GT(english->getNumChildElements(), 0);
    ASSERT_EQ(english->getNumChildElements(), japanese->getNumChildElements());
    for (int i = 0; i < english->getNumChildElements(); ++i)
    {
        const auto* en = english->getChildElement(i);
        const auto* ja = japanese->getChildElement(i);
        EXPECT_EQ(en->getTagName(), ja->getTagName()) << "entry " << i;
        // Comparing with the English main table is enough, because the test above holds the
        // Japanese one to the same keys.
        EXPECT_EQ(main->getChildByName(en->getTagName()), nullptr) << en->getTagName() << " would be hidden";
        EXPECT_FALSE(en->getStringAttribute("Text").isEmpty()) << en->getTagName();
        EXPECT_FALSE(ja->getStringAttribute("Text").isEmpty()) << ja->getTagName();
    }
}

// Loading one of the two languages also selects the extension table that goes with it, so a single
// call switches both sets of texts.
TEST_F(LocalisedStrings, ExtensionTextsFollowTheLanguageAndTheMainTableComesFirst)
{
    auto& resource = *CZTRResource::getInstance();
    resource.loadTable(CZTRResource::Table::English);
    EXPECT_EQ(getLocalizedString("MenuMidiCompareWithInstrument"), "Compare with Instrument...");
    EXPECT_EQ(getLocalizedString("VerifyPassed"), "Verified.");
    resource.loadTable(CZTRResource::Table::Japanese);
    EXPECT_EQ(getLocalizedString("MenuMidiCompareWithInstrument"), juce::String::fromUTF8("本体と比較..."));

    // Gives a text to a key that the extension table also has, to show which of the two wins.
    const char table[] = "<Strings><VerifyPassed Text=\"main\"/></Strings>";
    // The size leaves out the terminating null, which is not part of the XML.
    resource.loadTable(table, sizeof(table) - 1);
    EXPECT_EQ(getLocalizedString("VerifyPassed"), "main");
    // This key is not in the small table, so the extension table answers. It still does so in
    // Japanese, because loading a table from bytes leaves the last language chosen in place.
    EXPECT_EQ(getLocalizedString("MenuMidiOpenBackup"), juce::String::fromUTF8("バックアップを開く..."));
}

TEST_F(LocalisedStrings, EnglishTextsAreTheDocumentedOnes)
{
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
    // The texts are compared exactly, so the space at the end of the target device detail counts.
    const std::pair<const char*, const char*> texts[] = {
        {"Common_Language", "en"},
        {"CommonApplicationName", "Pellix T9 Librarian"},
        {"CommonErrorDialogTitle", "Error"},
        {"CommonUntitledFileName", "Untitled"},
        {"CommonWindowTitleModified", "*"},
        {"MenuCategoryMidi", "Send/Recv."},
        {"MenuFileSavePreset", "Make Preset File..."},
        {"MenuOptionInit", "uninstall all presets and quit"},
        {"FileOpenLibraryTitle", "Open Library File"},
        {"ConnectionErrorNotFoundPellix", "Pellix T9 is not connected."},
        {"MidiCommunicationErrorTimeoutDetail", "Please check the MIDI port settings in the Librarian."},
        {"MidiCommunicationErrorTargetDeviceDetail", "Please check the MIDI port settings. "},
        {"MidiCommunicationErrorReceiveWriteErrorDetail", "Please check that all MIDI dumps have finished."},
        {"CommunicationProcessTransmitCurrentProgram", "Sending program data to the Pellix T9 current program."},
        {"FileDiscardCheckMessage", "Do you want to save the changes?"},
        {"PreferencesDialogFontSize", "List font size"},
        {"WriteWarningDialogDontConfirmNext", "Do not confirm this next time."},
        {"WriteWarningDialogLine1", "This operation will rewrite data on the Pellix T9."},
        {"ProgramListColumnProgramVCO1Mode", "VCO1"},
        {"ReadErrorFavoriteDataMissing", "File does not contain favorite data."},
    };
    for (const auto& [key, text] : texts)
        EXPECT_EQ(getLocalizedString(key), juce::String::fromUTF8(text)) << key;

    // The codes are paired with their texts because they are not consecutive: the list goes from 2
    // straight to 10.
    const std::pair<int, const char*> readTexts[] = {
        {0, "Succeeded."},
        {1, "Could not open file."},
        {2, "Invalid Type"},
        {10, "Invalid Type8"},
        {11, "Could not read data from file."},
        {12, "invalid program number"},
        {13, "File is not a Pellix T9 data file."},
        {14, "File format is not supported."},
        {15, "Could not parse XML data."},
        {16, "File is missing required information, or is corrupted."},
        {17, "File does not contain program data."},
        {18, "File does not contain preset information."},
        {19, "Could not read program data from file."},
        {20, "Could not read program information from file."},
        {21, "Could not read preset information from file."},
        {22, "Could not import preset data from file."},
        {23, "Failed to import map data."},
    };
    for (const auto& [code, text] : readTexts)
        EXPECT_EQ(x30417_file::getReadResultText(code), text) << "read result " << code;
    // 24 is the first code after the last one listed. A code without a text gives an empty string
    // rather than a general message.
    EXPECT_EQ(x30417_file::getReadResultText(24), "");

    // Here the position in the array is the code itself, so the order of the entries matters.
    const char* const writeTexts[] = {"Succeeded.", "Cannot delete the existing file.", "Failed to access the file.",
                                      "Failed to write data to the file."};
    for (int code = 0; code < 4; ++code)
        EXPECT_EQ(x30417_file::getWriteResultText(code), writeTexts[code]) << "write result " << code;
    EXPECT_EQ(x30417_file::getWriteResultText(-1), "");
}

TEST_F(LocalisedStrings, MissingOrMiscasedKeysAndMissingTablesGiveEmptyText)
{
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
    EXPECT_EQ(getLocalizedString("CommonOK"), "OK");
    // Keys are case-sensitive: this one differs from the key above only in its capitals.
    EXPECT_EQ(getLocalizedString("commonok"), "");
    EXPECT_EQ(getLocalizedString("NoSuchText"), "");

    // An unclosed tag of 8 characters cannot be parsed. The failed load also drops the English
    // table, so no old texts remain, and the extension table cannot step in because CommonOK is a
    // key of the main table.
    CZTRResource::getInstance()->loadTable("<Strings", 8);
    EXPECT_EQ(getLocalizedString("CommonOK"), "");
    // Null with a size of zero is accepted and leaves the lookup without a main table.
    CZTRResource::getInstance()->loadTable(nullptr, 0);
    EXPECT_EQ(getLocalizedString("CommonOK"), "");
}

// English is the fallback: a value in other capitals or a table without the key both lead to it.
TEST_F(LocalisedStrings, OnlyExactlyJaSelectsJapanese)
{
    auto* language = x30417_application::CurrentLanguageModel::getInstance();
    // The case that gives Japanese comes first, so the next one passes only if detectLanguage
    // really sets the language back to English.
    const std::pair<const char*, x30417_application::CurrentLanguageModel::Language> cases[] = {
        {"<Strings><Common_Language Text=\"ja\"/></Strings>", x30417_application::CurrentLanguageModel::Japanese},
        {"<Strings><Common_Language Text=\"JA\"/></Strings>", x30417_application::CurrentLanguageModel::English},
        {"<Strings/>", x30417_application::CurrentLanguageModel::English},
    };
    for (const auto& [table, expected] : cases)
    {
        CZTRResource::getInstance()->loadTable(table, std::strlen(table));
        // Has to follow the load, since it reads the language from the table that is current at
        // this moment.
        language->detectLanguage();
        EXPECT_EQ(language->getLanguage(), expected) << table;
    }

    // The small tables above only imitate the entry; this shows that the built-in Japanese table
    // carries the exact value too.
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::Japanese);
    language->detectLanguage();
    EXPECT_EQ(language->getLanguage(), x30417_application::CurrentLanguageModel::Japanese);
    EXPECT_EQ(getLocalizedString("CommonCancel"), juce::String::fromUTF8("キャンセル"));
}

// Covers the texts that JUCE looks up through TRANS, which are separate from the CZTRResource
// tables.
TEST(FrameworkTranslation, JapaneseTranslatesTheFrameworkTexts)
{
    x30417_application::installJapaneseFrameworkTranslation();
    EXPECT_EQ(TRANS("Cut"), juce::String::fromUTF8("カット"));
    EXPECT_EQ(TRANS("Delete"), juce::String::fromUTF8("クリア"));
    EXPECT_EQ(TRANS("Select All"), juce::String::fromUTF8("すべてを選択"));
    // OK reads the same in both languages, and for Cancel it is only checked that the text
    // changes.
    EXPECT_EQ(TRANS("OK"), "OK");
    EXPECT_NE(TRANS("Cancel"), "Cancel");
    // The mappings are global to the process, so they are removed here; otherwise later tests
    // would get Japanese texts from TRANS. Without mappings TRANS gives back the text it was
    // passed, as the last check confirms.
    juce::LocalisedStrings::setCurrentMappings(nullptr);
    EXPECT_EQ(TRANS("Cut"), "Cut");
}
