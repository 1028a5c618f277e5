/*
 * Covers preset files and the folder in which installed presets are kept. Presets are written to a
 * separate source folder and imported through the manager, which stores each under a file name
 * derived from its DataID and lists it in an XML index; loading then fills a PresetLibrary in
 * index order. Between these steps the tests damage the index, the installed files or the file
 * operations to pin down what is refused, skipped or kept.
 */
#include "TestSupport.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "file/FileResult.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/PresetFileManager.h"

using namespace x30417_data;
using namespace x30417_file;
using pellix_test::drainMessageQueue;

namespace
{
// Names the first three programs after the preset, so "Second" yields "Second 0" to "Second 2",
// and a test can tell which preset a loaded program came from. The other programs keep their
// initial state.
std::unique_ptr<PresetData> makePreset(const juce::String& dataId, const juce::String& name)
{
    auto preset = std::make_unique<PresetData>();
    preset->getInformation().dataId = dataId;
    preset->getInformation().name = name;
    preset->getInformation().numOfProg = 3;
    for (int i = 0; i < 3; ++i)
        preset->getProgram(i).setName((name + " " + juce::String(i)).toStdString());
    return preset;
}

juce::File writePreset(const juce::File& file, const juce::String& dataId, const juce::String& name)
{
    // Zero means success. EXPECT is needed here because ASSERT returns without a value, which does
    // not compile in a function that returns a file.
    EXPECT_EQ(PresetFileWriter(*makePreset(dataId, name)).write(file), 0);
    return file;
}

struct PresetChangeCounter : data::PresetDataChangeBroadcasterObserver
{
    int calls = 0;
    void presetDataChanged() override { ++calls; }
};

// manager() looks the singleton up at each call, so a test can delete it halfway and go on with a
// new one. presetFolder() only names the folder and does not create it.
class PresetFolder : public pellix_test::SingletonTest
{
protected:
    PresetFileManager& manager() { return *PresetFileManager::getInstance(); }
    juce::File presetFolder() const { return appData.getApplicationFolder().getChildFile("Preset Data"); }

    pellix_test::ScopedApplicationDataFolder appData;
    pellix_test::TemporaryFolder sources;
};
} // namespace

TEST(PresetFile, RoundTripAndLibraryFilesAreNoPresets)
{
    pellix_test::TemporaryFolder folder;
    auto preset = makePreset("ID-1", juce::String::fromUTF8("プリセット"));
    preset->getInformation().version = 4;
    // Program 499 lies far beyond numOfProg, which is 3. Its comment has to survive as well, so
    // writing is not limited to the number of programs the preset states.
    preset->getProgram(499).getInformation().setComment("last");
    ASSERT_EQ(PresetFileWriter(*preset).write(folder / "a.plxpreset"), 0);

    PresetData read;
    ASSERT_EQ(PresetFileReader(read).read(folder / "a.plxpreset"), 0);
    EXPECT_EQ(read.getInformation().name, preset->getInformation().name);
    EXPECT_EQ(read.getInformation().version, 4);
    EXPECT_EQ(read.getInformation().numOfProg, 3);
    for (int i = 0; i < presetProgramCount; ++i)
        ASSERT_EQ(read.getProgram(i).getBinary(), preset->getProgram(i).getBinary()) << i;
    EXPECT_EQ(read.getProgram(499).getInformation().getComment(), "last");

    ASSERT_EQ(LibraryFileWriter(LibraryData()).write(folder / "lib.plxlib"), 0);
    // The object still holds the preset read above, and the marker shows what a failed read does
    // to it: the name ends up empty. A caller that wants to keep its data on failure has to read
    // into a separate object.
    read.getInformation().name = "stays?";
    EXPECT_EQ(PresetFileReader(read).read(folder / "lib.plxlib"), file::ReadErrorPresetInformationMissing);
    EXPECT_TRUE(read.getInformation().name.isEmpty()) << "the target is cleared before the check";
}

TEST_F(PresetFolder, ImportAddsReplacesAndReloads)
{
    const auto first = writePreset(sources / "first.plxpreset", "ID-1", "First");
    const auto second = writePreset(sources / "second.plxpreset", "ID-2", "Second");
    ASSERT_TRUE(manager().importPresetFile(first));
    ASSERT_TRUE(manager().importPresetFile(second));
    EXPECT_EQ(manager().getNumPresets(), 2);
    // Presets are numbered from 0 in the order of import, and the file is named after the DataID,
    // not after the source file or the preset's name.
    EXPECT_EQ(manager().getPresetFileName(0), "ID-1.iplxpreset");
    EXPECT_TRUE(manager().containsDataId("ID-2"));
    // DataIDs are compared with case.
    EXPECT_FALSE(manager().containsDataId("id-2"));
    EXPECT_TRUE(presetFolder().getChildFile("PresetFileInformation.xml").existsAsFile());

    // Same DataID again: the installed copy is replaced, the index unchanged.
    const auto replacement = writePreset(sources / "again.plxpreset", "ID-1", "First Again");
    ASSERT_TRUE(manager().importPresetFile(replacement));
    EXPECT_EQ(manager().getNumPresets(), 2);

    // Importing the installed copy itself changes nothing.
    ASSERT_TRUE(manager().importPresetFile(manager().getPresetFile(0)));

    PresetChangeCounter counter;
    data::PresetDataChangeBroadcaster::getInstance()->addListener(&counter);
    PresetLibrary presets;
    ASSERT_TRUE(manager().loadInstalledPresets(presets).isEmpty());
    ASSERT_EQ(presets.getPresetCount(), 2);
    EXPECT_EQ(presets.getPreset(0).getInformation().name, "First Again");
    EXPECT_EQ(presets.getPreset(1).getProgram(2).getName(), "Second 2");
    drainMessageQueue();
    // Two presets loaded, one call.
    EXPECT_EQ(counter.calls, 1);

    // A new manager reads the saved index.
    juce::DeletedAtShutdown::deleteAll();
    EXPECT_EQ(manager().getNumPresets(), 2);
    data::PresetDataChangeBroadcaster::getInstance()->removeListener(&counter);
}

TEST_F(PresetFolder, ImportRefusesWhatIsNoPreset)
{
    ASSERT_EQ(LibraryFileWriter(LibraryData()).write(sources / "lib.plxlib"), 0);
    // A library file exists and can be read but carries no preset information. It is refused just
    // like a missing file, and neither leaves an entry in the index.
    EXPECT_FALSE(manager().importPresetFile(sources / "lib.plxlib"));
    EXPECT_FALSE(manager().importPresetFile(sources / "missing.plxpreset"));
    EXPECT_EQ(manager().getNumPresets(), 0);
}

TEST_F(PresetFolder, DataIdsNeverPointOutsideOrOntoAnotherPreset)
{
    // Without its slashes "../../a/b" becomes "....ab", which is exactly the DataID of the next
    // preset. The second import must therefore get another file name, or it would overwrite the
    // first.
    ASSERT_TRUE(manager().importPresetFile(writePreset(sources / "a.plxpreset", "../../a/b", "Slashes")));
    ASSERT_TRUE(manager().importPresetFile(writePreset(sources / "b.plxpreset", "....ab", "Plain")));
    ASSERT_TRUE(manager().importPresetFile(writePreset(sources / "c.plxpreset", "~root", "Tilde")));

    ASSERT_EQ(manager().getNumPresets(), 3);
    for (int number = 0; number < 3; ++number)
        EXPECT_EQ(manager().getPresetFile(number).getParentDirectory(), presetFolder()) << number;
    EXPECT_NE(manager().getPresetFileName(0), manager().getPresetFileName(1))
        << "two DataIDs with the same legal name get two files";

    // Distinct names alone do not prove that each entry leads to its own contents, so all three
    // are loaded and checked by name.
    PresetLibrary presets;
    ASSERT_TRUE(manager().loadInstalledPresets(presets).isEmpty());
    EXPECT_EQ(presets.getPreset(0).getInformation().name, "Slashes");
    EXPECT_EQ(presets.getPreset(1).getInformation().name, "Plain");
    EXPECT_EQ(presets.getPreset(2).getInformation().name, "Tilde");

    // An index edited to name a home folder ("~root" is /root to JUCE), a
    // path, a device or another preset's file under a name Windows trims is
    // not followed, for reading or for replacing.
    for (const char* name : {"~root", "~", "~/x.iplxpreset", "../x.iplxpreset", "CON", "nul.iplxpreset",
                             "Plain.iplxpreset.", "Plain.iplxpreset "})
    {
        // The entry carries the DataID of c.plxpreset, so the import below takes it for an
        // installed preset to replace and runs into the refused file name.
        ASSERT_TRUE(manager().getIndexFile().replaceWithText(
            juce::String("<Pellix_PresetInformation><Preset><DataID>~root</DataID><File>") + name +
            "</File></Preset></Pellix_PresetInformation>"));
        // Loading accepts such an index. The name is judged when the file is asked for, and a
        // refused one gives an empty juce::File.
        ASSERT_TRUE(manager().loadIndex());
        EXPECT_EQ(manager().getPresetFile(0), juce::File()) << name;
        EXPECT_FALSE(manager().importPresetFile(sources / "c.plxpreset")) << name;
    }
}

TEST_F(PresetFolder, ReloadLoadsEveryReadablePresetAndNamesTheOthersByTheirDataId)
{
    for (const auto* id : {"A", "B", "C", "D"})
        ASSERT_TRUE(manager().importPresetFile(writePreset(sources / (juce::String(id) + ".plxpreset"), id, id)));
    // Numbers follow the import order, so 1 is B and 3 is D: one is made unreadable, the other
    // removed while its entry stays.
    manager().getPresetFile(1).replaceWithText("broken");
    ASSERT_TRUE(manager().getPresetFile(3).deleteFile());
    // An entry the index gives no DataID is named by its file.
    const auto index = manager().getIndexFile().loadFileAsString();
    // The index is edited on disk behind the manager's back, so it has to be loaded again before
    // the new entry counts.
    ASSERT_TRUE(manager().getIndexFile().replaceWithText(index.replace(
        "</Pellix_PresetInformation>", "<Preset><File>lost.iplxpreset</File></Preset></Pellix_PresetInformation>")));
    ASSERT_TRUE(manager().loadIndex());

    PresetChangeCounter counter;
    data::PresetDataChangeBroadcaster::getInstance()->addListener(&counter);
    PresetLibrary presets;
    // The result lists the entries that could not be loaded, in index order; an empty list means
    // that all were. Of five entries, two load and three are named.
    EXPECT_EQ(manager().loadInstalledPresets(presets).joinIntoString(","), "B,D,lost.iplxpreset")
        << "a broken and a missing file, and an entry without a DataID";
    ASSERT_EQ(presets.getPresetCount(), 2);
    // Loaded presets move up to close the gaps: C is entry 2 of the index but preset 1 of the
    // library. After a failure the two numberings no longer match.
    EXPECT_EQ(presets.getPreset(0).getInformation().name, "A");
    EXPECT_EQ(presets.getPreset(1).getInformation().name, "C") << "the one behind the broken preset is loaded";
    drainMessageQueue();
    EXPECT_EQ(counter.calls, 1);
    data::PresetDataChangeBroadcaster::getInstance()->removeListener(&counter);
    EXPECT_EQ(manager().getNumPresets(), 5) << "the index is left as it was";
}

TEST_F(PresetFolder, InstallFromMemoryWritesTheBytesOnceAndLeavesNoTemporaryFile)
{
    // build() returns the finished file as bytes, so a preset can be installed without a source
    // file.
    const auto bytes = PresetFileWriter(*makePreset("MEM", "Memory")).build();
    ASSERT_TRUE(manager().installPresetData(bytes));
    EXPECT_TRUE(manager().containsDataId("MEM"));
    juce::MemoryBlock installed;
    ASSERT_TRUE(manager().getPresetFile(0).loadFileAsData(installed));
    EXPECT_EQ(installed, bytes) << "the file as given, byte for byte";
    // Bytes that are no preset are refused, as a file would be.
    EXPECT_FALSE(manager().installPresetData(juce::MemoryBlock("junk", 4)));

    // The same DataID again replaces the installed copy, under the same name.
    const auto newer = PresetFileWriter(*makePreset("MEM", "Memory, newer")).build();
    ASSERT_TRUE(manager().installPresetData(newer));
    EXPECT_EQ(manager().getNumPresets(), 1);
    juce::MemoryBlock replaced;
    ASSERT_TRUE(manager().getPresetFile(0).loadFileAsData(replaced));
    EXPECT_EQ(replaced, newer);

    // Searches the application folder and its subfolders. The system's temporary folder is checked
    // separately, for one fixed name.
    const auto leftovers = appData.getApplicationFolder().findChildFiles(juce::File::findFiles, true, "*Temp*;*.tmp");
    EXPECT_TRUE(leftovers.isEmpty());
    EXPECT_FALSE(
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("TempPresetData.plxpreset").exists());
}

TEST_F(PresetFolder, MissingOrBrokenIndexIsEmptyAndUninstallRemovesEverything)
{
    // No import has created the folder yet, so the test does it before planting the broken index.
    presetFolder().createDirectory();
    presetFolder().getChildFile("PresetFileInformation.xml").replaceWithText("<broken");
    EXPECT_EQ(manager().getNumPresets(), 0);

    // A broken index does not block later imports; the new entry simply starts from an empty list.
    ASSERT_TRUE(manager().importPresetFile(writePreset(sources / "a.plxpreset", "A", "A")));
    EXPECT_TRUE(manager().uninstallAllPresets());
    EXPECT_FALSE(presetFolder().exists());
    EXPECT_EQ(manager().getNumPresets(), 0);
    // The folder is already gone, so there is nothing left to remove and the result is false.
    EXPECT_FALSE(manager().uninstallAllPresets());
}

TEST_F(PresetFolder, FailedReplaceKeepsTheInstalledCopy)
{
    // Fails in moveOver() alone and hands the other operations to the local ones, so files are
    // really created, written and deleted. This reproduces a replacement whose data can be written
    // but not put in place.
    struct FailingMove : file::FileOperations
    {
        bool hasWriteAccess(const juce::File& f) override { return local().hasWriteAccess(f); }
        juce::File createUniqueFile(const juce::File& d, const juce::String& p, const juce::String& s) override
        {
            return local().createUniqueFile(d, p, s);
        }
        bool writeAll(const juce::File& f, const void* d, size_t n) override { return local().writeAll(f, d, n); }
        bool moveOver(const juce::File&, const juce::File&) override { return false; }
        bool copyContent(const juce::File& a, const juce::File& b) override { return local().copyContent(a, b); }
        bool deleteFile(const juce::File& f) override { return local().deleteFile(f); }
        void copyPermissions(const juce::File& a, const juce::File& b) override { local().copyPermissions(a, b); }
        void giveNewFilePermissions(const juce::File& f) override { local().giveNewFilePermissions(f); }
    } failingMove;

    ASSERT_TRUE(manager().importPresetFile(writePreset(sources / "a.plxpreset", "A", "Original")));
    // Swapped in after the first import, so the original is installed normally and only its
    // replacement meets the failing move.
    manager().setFileOperations(failingMove);
    EXPECT_FALSE(manager().importPresetFile(writePreset(sources / "b.plxpreset", "A", "Replacement")));
    // Put back before failingMove goes out of scope, so that the manager is not left using a
    // destroyed object.
    manager().setFileOperations(file::FileOperations::local());

    PresetLibrary presets;
    ASSERT_TRUE(manager().loadInstalledPresets(presets).isEmpty());
    EXPECT_EQ(presets.getPreset(0).getInformation().name, "Original");
    // A new file written for the failed replacement would be a third one here, so it has to be
    // deleted when the move fails.
    EXPECT_EQ(presetFolder().getNumberOfChildFiles(juce::File::findFiles), 2) << "index and one preset, no leftovers";
}
