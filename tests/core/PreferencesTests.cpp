/*
 * Follows the preferences from their XML file to their effect: what a first run writes, how stored
 * text is read as a bool, an int or a string, what becomes of broken files, and what the updater
 * passes to its targets. The file is read when the singleton is first asked for, so a test that
 * needs certain contents either writes them before the first getInstance() or calls load()
 * afterwards. Deleting the singleton or calling save() writes the file.
 */
#include "TestSupport.h"
#include "application/PreferencesDataChangeBroadcaster.h"
#include "product/preferences/PreferencesData.h"
#include "product/preferences/PreferencesDataUpdater.h"

using x30417_preferences::PreferencesData;
using x30417_preferences::PreferencesDataUpdater;

namespace
{
// The application data folder is a member, so it is in place before a test body first asks for the
// singleton.
class Preferences : public pellix_test::SingletonTest
{
protected:
    juce::File file() const
    {
        // A test may write the file before any preferences code has run, and writing fails if the
        // folder does not exist.
        appData.getApplicationFolder().createDirectory();
        return appData.getApplicationFolder().getChildFile("PreferencesData.xml");
    }
    pellix_test::ScopedApplicationDataFolder appData;
};
} // namespace

TEST_F(Preferences, FirstRunWritesTheDefaultsInOrder)
{
    x30417_preferences::registerPreferenceDefaults();
    // Set after the defaults, so it is expected last in the file, behind the other nine entries.
    PreferencesData::getInstance()->setInt("MainWindowPositionX", 40);
    juce::DeletedAtShutdown::deleteAll(); // saves

    // Compared as exact text, which fixes the format: CRLF line ends, a blank line after the
    // declaration, two spaces of indent, bools as 1 and 0, and empty strings kept as entries with
    // an empty Value.
    EXPECT_EQ(file().loadFileAsString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                         "<PreferencesData>\r\n"
                                         "  <MidiPortAutoScan Value=\"1\"/>\r\n"
                                         "  <AutoReceive Value=\"1\"/>\r\n"
                                         "  <WarnBeforeWriting Value=\"1\"/>\r\n"
                                         "  <MidiInPort Value=\"\"/>\r\n"
                                         "  <MidiOutPort Value=\"\"/>\r\n"
                                         "  <LastSavedFolder Value=\"\"/>\r\n"
                                         "  <ShowPresetWindow Value=\"1\"/>\r\n"
                                         "  <ShowJIGWindow Value=\"0\"/>\r\n"
                                         "  <ProgramListHeight Value=\"25\"/>\r\n"
                                         "  <MainWindowPositionX Value=\"40\"/>\r\n"
                                         "</PreferencesData>\r\n");

    // Defaults never change what is stored.
    PreferencesData::getInstance()->setBool("AutoReceive", false);
    x30417_preferences::registerPreferenceDefaults();
    // The fallback is the opposite of the stored value, so a lost entry would show up as true.
    EXPECT_FALSE(PreferencesData::getInstance()->getBool("AutoReceive", true));
}

TEST_F(Preferences, ReadingRules)
{
    file().replaceWithText("<Other>"
                           "<A Value=\"true\"/><B Value=\"  yes\"/><C Value=\"0\"/><D Value=\"no\"/>"
                           "<N Value=\"  42abc\"/><M Value=\"x1\"/><S Value=\"text\"/><NoValue/>"
                           "<Twice Value=\"first\"/><Twice Value=\"second\"/>"
                           "</Other>");
    const auto& preferences = *PreferencesData::getInstance();
    // The root's tag name is not checked; its children are read whatever it is called.
    EXPECT_EQ(preferences.getDocument().getTagName(), "Other");
    // Each fallback is the opposite of the expected result, so a pass means that the stored text
    // was read. Leading spaces are skipped, as in "  yes".
    EXPECT_TRUE(preferences.getBool("A", false));
    EXPECT_TRUE(preferences.getBool("B", false));
    EXPECT_FALSE(preferences.getBool("C", true));
    EXPECT_FALSE(preferences.getBool("D", true));
    // The fallback stands in for a missing value, not for text that is no number: "true" gives 0
    // rather than 5, and "x1" below gives 0 rather than 7. In "  42abc" the spaces are skipped and
    // reading stops at the "a", which gives 42.
    EXPECT_EQ(preferences.getInt("A", 5), 0) << "true as an int";
    EXPECT_EQ(preferences.getInt("N", 0), 42);
    EXPECT_EQ(preferences.getInt("M", 7), 0);
    EXPECT_EQ(preferences.getString("S", {}), "text");
    // An element without a Value attribute counts as missing.
    EXPECT_EQ(preferences.getString("NoValue", "default"), "default");
    EXPECT_EQ(preferences.getInt("Missing", -1), -1);
    EXPECT_EQ(preferences.getString("Twice", {}), "first");
}

TEST_F(Preferences, CorruptFilesGiveDefaultsAndAreReplacedByTheNextSave)
{
    auto& preferences = *PreferencesData::getInstance();
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    // The cases are an empty file, binary data, a stray byte after a complete entry, a processing
    // instruction in the middle, and a file cut off inside a character reference. The binary case
    // passes its length because the literal begins with a zero byte, where the string would
    // otherwise end.
    for (const std::string& corrupt : {std::string(), std::string("\0\x01\xff\xfe garbage", 13),
                                       declaration + "<PreferencesData><AutoReceive Value=\"0\"/>\xea",
                                       declaration + "<PreferencesData>\n<?x?>text</PreferencesData>",
                                       declaration + "<PreferencesData><AutoReceive Value=\"&#x3"})
    {
        SCOPED_TRACE(corrupt);
        ASSERT_TRUE(file().replaceWithData(corrupt.data(), corrupt.size()));
        // Loading a corrupt file still returns true and leaves an empty document. Even the
        // complete AutoReceive entry of the third case is dropped, not kept as a partial result.
        ASSERT_TRUE(preferences.load());
        EXPECT_EQ(preferences.getDocument().getNumChildElements(), 0);
        x30417_preferences::registerPreferenceDefaults();
        EXPECT_TRUE(preferences.getBool("AutoReceive", false));

        // Stores the opposite of the default, so reading false back shows that the saved file took
        // the place of the corrupt one.
        preferences.setBool("AutoReceive", false);
        ASSERT_TRUE(preferences.save());
        ASSERT_TRUE(preferences.load());
        EXPECT_FALSE(preferences.getBool("AutoReceive", true));
    }
}

TEST_F(Preferences, SettingTwiceKeepsOneChildAndBrokenFilesGiveDefaults)
{
    file().replaceWithText("<PreferencesData><Bro");
    auto& preferences = *PreferencesData::getInstance();
    EXPECT_EQ(preferences.getDocument().getNumChildElements(), 0);

    // The second call must overwrite the first entry. Reading takes the first of two entries with
    // the same name, so an appended "Two" would never be seen.
    preferences.setString("MidiInPort", "One");
    preferences.setString("MidiInPort", "Two");
    EXPECT_EQ(preferences.getDocument().getNumChildElements(), 1);
    EXPECT_EQ(preferences.getString("MidiInPort", {}), "Two");
    EXPECT_TRUE(preferences.save());
}

TEST_F(Preferences, UpdaterAppliesPortsAndFontHeight)
{
    // Plays both targets and logs into one list, so the order of calls across the two interfaces
    // is checked as well.
    struct Targets : x30417_preferences::MidiPortSettingsTarget, x30417_preferences::ListFontTarget
    {
        juce::StringArray calls;
        void useAutomaticPortSearch() override { calls.add("auto"); }
        void useManualPorts(const juce::String& in, const juce::String& out) override
        {
            calls.add("manual " + in + "/" + out);
        }
        void startPortSearch() override { calls.add("search"); }
        void setListFontHeight(float height) override { calls.add("font " + juce::String(height)); }
    } targets;
    struct Counter : application::PreferencesDataChangeBroadcasterObserver
    {
        int calls = 0;
        void preferencesDataChanged() override { ++calls; }
    } counter;

    PreferencesDataUpdater::setMidiPortSettingsTarget(&targets);
    PreferencesDataUpdater::setListFontTarget(&targets);
    application::PreferencesDataChangeBroadcaster::getInstance()->addListener(&counter);

    auto& preferences = *PreferencesData::getInstance();
    x30417_preferences::registerPreferenceDefaults();
    // With the defaults the ports are automatic and the list height is 25, which arrives as font
    // height 15. A plain update() starts no search.
    PreferencesDataUpdater().update();
    preferences.setBool("MidiPortAutoScan", false);
    preferences.setString("MidiInPort", "In A");
    preferences.setString("MidiOutPort", "Out B");
    preferences.setInt("ProgramListHeight", 16);
    // Manual ports are passed on by name and no search follows, although a rescan was asked for.
    // Height 16 arrives as font height 9. The next call has automatic ports again, so there
    // "search" follows "auto".
    PreferencesDataUpdater().updateAndRescan();
    preferences.setBool("MidiPortAutoScan", true);
    PreferencesDataUpdater().updateAndRescan();
    pellix_test::drainMessageQueue();

    EXPECT_EQ(targets.calls,
              (juce::StringArray{"auto", "font 15", "manual In A/Out B", "font 9", "auto", "search", "font 9"}));
    EXPECT_EQ(counter.calls, 1) << "three announcements before the update coalesce";

    application::PreferencesDataChangeBroadcaster::getInstance()->removeListener(&counter);
    // The updater holds plain pointers to a local object, so both are cleared before it goes out
    // of scope.
    PreferencesDataUpdater::setMidiPortSettingsTarget(nullptr);
    PreferencesDataUpdater::setListFontTarget(nullptr);
}
