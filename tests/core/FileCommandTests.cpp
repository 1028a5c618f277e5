/*
 * Drives the file commands from the questions put to the user down to the files on disk. The
 * fixture starts a librarian whose prompts are scripted: a test queues the answers, runs a
 * command, and then compares the questions recorded with the library, the undo history, the edit
 * mark and the last saved path. That state lives in singletons, which the fixture's static helpers
 * reach, so the steps inside one test build on each other and their order matters. Files are
 * written and read back with the real readers and writers in a temporary folder. The closing table
 * of file name rules needs no librarian and runs without the fixture.
 */
#include "ScriptedPrompts.h"
#include "StartedLibrarian.h"
#include "application/ApplicationUndoManager.h"
#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "file/FileResult.h"
#include "product/application/FileAccessProcessor.h"
#include "product/application/FileDialogProcessor.h"
#include "product/application/FileDropProcessor.h"
#include "product/application/FileErrorAlerts.h"
#include "product/application/FileOpenCommands.h"
#include "product/application/PresetCommands.h"
#include "product/data/DataCenter.h"
#include "product/data/PresetData.h"
#include "product/file/FileKinds.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/PresetFileManager.h"
#include "product/file/ProgramFile.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

using namespace x30417_application;
using Kind = pellix_test::ScriptedPrompts::Kind;

namespace
{
/** The started librarian with scripted prompts, a library of named programs
    and a folder for files. */
class FileCommands : public ::testing::Test
{
protected:
    FileCommands() : librarian(servicesWithPrompts()) {}

    // The names make the slots distinguishable: a slot that no longer reads "Mine N" was replaced
    // by a command. One test calls this again between its cases to take back what the case before
    // had loaded.
    void SetUp() override
    {
        for (int slot = 0; slot < 14; ++slot)
            library().getProgram(slot).setName(("Mine " + juce::String(slot)).toStdString());
    }

    x30417_application::ApplicationServices servicesWithPrompts()
    {
        x30417_application::ApplicationServices services;
        // The librarian gets a pointer and not a copy, so a test can queue answers and read the
        // recorded questions long after the start.
        services.prompts = &prompts;
        return services;
    }

    static x30417_data::LibraryData& library() { return x30417_data::DataCenter::getInstance()->getLibrary(); }
    static juce::UndoManager& undo() { return *application::ApplicationUndoManager::getInstance(); }
    static application::DataEditStatus& editStatus() { return *application::DataEditStatus::getInstance(); }
    static juce::String lastSavedPath() { return application::LastSavedFileStatus::getInstance()->getPath(); }
    static void select(std::vector<int> slots) { ui::SelectedProgramStatus::getInstance()->setSelectedSlots(slots); }

    /** A library file whose slots are named prefix0 to prefix13. */
    juce::File libraryFile(const juce::String& name, const juce::String& prefix)
    {
        x30417_data::LibraryData written;
        for (int slot = 0; slot < 14; ++slot)
            written.getProgram(slot).setName((prefix + juce::String(slot)).toStdString());
        const auto file = folder / name;
        // EXPECT and not ASSERT, here and in the two helpers below: the fatal form returns without
        // a value, which does not compile in a function that returns one. A failed write is
        // therefore reported, and the test runs on.
        EXPECT_EQ(x30417_file::LibraryFileWriter(written).write(file), 0);
        return file;
    }

    juce::File programFile(const juce::String& name, const std::string& programName)
    {
        x30417_data::ProgramData program;
        program.setName(programName);
        const auto file = folder / name;
        EXPECT_EQ(x30417_file::ProgramFileWriter(program).write(file), 0);
        return file;
    }

    // Reads the file back into a library of its own, so a check covers what reached the disk and
    // not what the running library holds in memory.
    static juce::String nameInFile(const juce::File& file, int slot)
    {
        x30417_data::LibraryData read;
        EXPECT_EQ(x30417_file::LibraryFileReader(read).read(file), 0) << file.getFullPathName();
        return read.getProgram(slot).getName();
    }

    // Must stay above librarian: members are constructed in this order, and the librarian's
    // constructor receives the address of prompts. Destruction runs the other way round, so the
    // prompts also outlive the librarian.
    pellix_test::ScriptedPrompts prompts;
    pellix_test::StartedLibrarian librarian;
    pellix_test::TemporaryFolder folder;
};

/** Counts the announcements of the last-saved file. */
struct LastSavedAnnouncements : application::LastSavedFileStatusListener
{
    // Registration lasts exactly as long as the object, so the status keeps no pointer to a dead
    // listener, and a test counts only what arrives after it has created one.
    LastSavedAnnouncements() { application::LastSavedFileStatus::getInstance()->addListener(this); }
    ~LastSavedAnnouncements() override { application::LastSavedFileStatus::getInstance()->removeListener(this); }
    void lastSavedFileChanged(const juce::String& path) override { paths.add(path); }
    juce::StringArray paths;
};
} // namespace

TEST_F(FileCommands, DiscardCheckAsksOnlyAboutEditsAndStopsUnlessSavedOrDropped)
{
    EXPECT_EQ(checkDiscard(), 0) << "nothing edited: nothing asked";
    EXPECT_TRUE(prompts.asked.empty());

    struct Case
    {
        const char* description;
        int answer;
        int expected;
    };
    // Only 0 lets the caller go on. The 1 of Cancel and the 2 of an unexpected answer both stop
    // it, so an answer such as 7 cannot lose the changes.
    for (const auto& testCase :
         {Case{"No drops the changes", application::Prompts::no, 0},
          Case{"Cancel stops", application::Prompts::cancel, 1}, Case{"an answer the question has not", 7, 2}})
    {
        // Marked anew in each round, because without the mark checkDiscard() returns 0 and asks
        // nothing, whatever answer is queued.
        editStatus().setEdited();
        prompts.alertAnswers = {testCase.answer};
        EXPECT_EQ(checkDiscard(), testCase.expected) << testCase.description;
        EXPECT_EQ(prompts.asked.back().kind, Kind::yesNoCancel);
        EXPECT_EQ(prompts.asked.back().text, "Do you want to save the changes?");
        EXPECT_EQ(prompts.asked.back().title, "Confirm");
    }

    // Another dialog up: stop without even asking.
    {
        ui::ModalDialogScope otherDialog;
        EXPECT_EQ(checkDiscard(), 1);
        // The prompts count attempts made while a dialog shows. A count of 0 proves that
        // checkDiscard() stopped by itself, and not that it asked and was refused.
        EXPECT_EQ(prompts.askedWhileDialogShowing, 0);
    }
}

TEST_F(FileCommands, DiscardCheckSavesOnYesAndStopsWhenTheSaveDoesNot)
{
    editStatus().setEdited();

    // Yes without a file yet: Save asks for one; cancelling it stops the caller.
    prompts.alertAnswers = {application::Prompts::yes};
    // An empty optional plays the user who closes the file dialog without choosing.
    prompts.chosenFiles = {std::nullopt};
    EXPECT_EQ(checkDiscard(), 1);
    EXPECT_EQ(prompts.askedKinds(), (std::vector<Kind>{Kind::yesNoCancel, Kind::saveFile}));
    // The mark has to survive a save that did not happen. The two checks below rely on it: they do
    // not set it again, and without it they would return 0 with no question at all.
    EXPECT_TRUE(editStatus().isEdited());

    // A save that fails stops the caller and shows why.
    prompts.alertAnswers = {application::Prompts::yes};
    // The parent folder does not exist, so the dialog yields a path but nothing can be written to
    // it. This separates a failed save from a cancelled one, although checkDiscard() gives 1 for
    // both.
    prompts.chosenFiles = {(folder / "no such folder").getChildFile("live")};
    EXPECT_EQ(checkDiscard(), 1);
    EXPECT_EQ(prompts.asked.back().kind, Kind::message);
    EXPECT_EQ(prompts.asked.back().text, "Failed to access the file.");

    // A save that succeeds lets the caller go on.
    prompts.alertAnswers = {application::Prompts::yes};
    prompts.chosenFiles = {folder / "live"};
    // All three effects belong to one successful save: the file exists under the forced extension,
    // the mark is cleared, and the path is remembered for the next save.
    EXPECT_EQ(checkDiscard(), 0);
    EXPECT_EQ(nameInFile(folder / "live.plxlib", 4), "Mine 4");
    EXPECT_FALSE(editStatus().isEdited());
    EXPECT_EQ(lastSavedPath(), (folder / "live.plxlib").getFullPathName());
}

TEST_F(FileCommands, SaveAsForcesTheExtensionBeforeAskingAboutTheFileReallyWritten)
{
    FileDialogProcessor commands;

    prompts.chosenFiles = {folder / "live"};
    ASSERT_TRUE(commands.saveLibraryToCurrentFile()) << "no file yet: asks for one";
    EXPECT_EQ(prompts.askedKinds(), std::vector<Kind>{Kind::saveFile});
    EXPECT_EQ(prompts.asked[0].title, "Save Library File");
    EXPECT_EQ(prompts.asked[0].text, "*.plxlib");
    EXPECT_EQ(prompts.asked[0].folder.getFileName(), "Untitled") << "a library never saved";
    EXPECT_EQ(nameInFile(folder / "live.plxlib", 0), "Mine 0");

    // "live" again: the question names live.plxlib, the file that would be replaced.
    library().getProgram(0).setName("Second");
    prompts.chosenFiles = {folder / "live"};
    prompts.overwriteAnswers = {false};
    EXPECT_FALSE(commands.saveLibraryAs());
    // The save question is the last but one, since the overwrite question was recorded after it.
    // It now offers the file saved before, in place of the "Untitled" of the first round.
    EXPECT_EQ(prompts.asked[prompts.asked.size() - 2].folder, folder / "live.plxlib") << "offered under its name";
    EXPECT_EQ(prompts.asked.back().kind, Kind::overwrite);
    EXPECT_EQ(prompts.asked.back().text, (folder / "live.plxlib").getFullPathName());
    EXPECT_EQ(nameInFile(folder / "live.plxlib", 0), "Mine 0") << "No keeps the file";

    // Another extension is replaced; nothing there yet, so nothing is asked.
    prompts.asked.clear();
    prompts.chosenFiles = {folder / "set.txt"};
    ASSERT_TRUE(commands.saveLibraryAs());
    // Compares the complete list of questions, which is why it was emptied above. An overwrite
    // question would appear as a second entry and fail here.
    EXPECT_EQ(prompts.askedKinds(), std::vector<Kind>{Kind::saveFile});
    EXPECT_EQ(nameInFile(folder / "set.plxlib", 0), "Second");
    EXPECT_FALSE((folder / "set.txt").exists());
    EXPECT_EQ(lastSavedPath(), (folder / "set.plxlib").getFullPathName());

    // Save now writes to that file without asking.
    library().getProgram(0).setName("Third");
    // Emptied again so that the check below sees the questions of this one save. The previous
    // command left its save question in the list.
    prompts.asked.clear();
    ASSERT_TRUE(commands.saveLibraryToCurrentFile());
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(nameInFile(folder / "set.plxlib", 0), "Third");
}

TEST_F(FileCommands, OpeningIsOneUndoableStepThatTakesThePathAlong)
{
    FileDialogProcessor commands;
    const auto opened = libraryFile("opened.plxlib", "Opened ");

    // The library came from a file of its own and was edited since.
    prompts.chosenFiles = {folder / "before"};
    // Gives the library a path of its own, before.plxlib. Without it the undo below could not show
    // that the earlier path comes back.
    ASSERT_TRUE(commands.saveLibraryAs());
    library().getProgram(1).setName("Edited");
    // Set by hand, because changing a name directly on the data does not mark the library: SetUp()
    // names programs the same way, and the discard check still finds nothing edited after it.
    editStatus().setEdited();

    prompts.alertAnswers = {application::Prompts::no}; // drop the edit
    prompts.chosenFiles = {opened};
    ASSERT_TRUE(commands.openLibraryWithDialog());
    EXPECT_EQ(prompts.asked.back().title, "Open Library File");
    EXPECT_EQ(prompts.asked.back().text, "*.plxlib");
    EXPECT_EQ(library().getProgram(13).getName(), "Opened 13");
    EXPECT_FALSE(editStatus().isEdited());
    EXPECT_EQ(lastSavedPath(), opened.getFullPathName());
    EXPECT_EQ(undo().getUndoDescription(), "Receive Library");

    // Undo brings back the library, its file and its edit mark, so Save
    // cannot write the previous library over the opened file.
    ASSERT_TRUE(undo().undo());
    // "Edited" and not "Mine 1": the step holds the library as it was just before the opening,
    // including the change the user had agreed to drop, and not the state last saved to
    // before.plxlib.
    EXPECT_EQ(library().getProgram(1).getName(), "Edited");
    EXPECT_EQ(lastSavedPath(), (folder / "before.plxlib").getFullPathName());
    EXPECT_TRUE(editStatus().isEdited());

    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(library().getProgram(1).getName(), "Opened 1");
    EXPECT_EQ(lastSavedPath(), opened.getFullPathName());
    EXPECT_FALSE(editStatus().isEdited());

    // A file that cannot be read changes nothing and says why.
    prompts.chosenFiles = {folder / "gone.plxlib"};
    // No alert answer is queued for this call. The redo has left the library unedited, so the
    // discard question is not asked and the file dialog comes first.
    EXPECT_FALSE(commands.openLibraryWithDialog());
    EXPECT_EQ(prompts.asked.back().kind, Kind::message);
    EXPECT_EQ(prompts.asked.back().title, "Error");
    EXPECT_EQ(prompts.asked.back().text, "Could not open file.");
    EXPECT_EQ(library().getProgram(1).getName(), "Opened 1");
    EXPECT_EQ(undo().getUndoDescription(), "Receive Library");
}

TEST_F(FileCommands, ProgramCommandsWorkOnTheLowestSelectedSlot)
{
    FileDialogProcessor commands;
    const auto bass = programFile("bass.plxprog", "Bass");

    // Slot 3 takes the program and slot 7 stays as it was: a selection of several slots is
    // accepted here, and the lowest one counts.
    select({3, 7});
    prompts.chosenFiles = {bass};
    ASSERT_TRUE(commands.loadProgramWithDialog());
    EXPECT_EQ(prompts.asked.back().title, "Load Program File");
    EXPECT_EQ(library().getProgram(3).getName(), "Bass");
    EXPECT_EQ(library().getProgram(7).getName(), "Mine 7");
    EXPECT_EQ(undo().getUndoDescription(), "LoadProgram");
    EXPECT_TRUE(editStatus().isEdited());
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(library().getProgram(3).getName(), "Mine 3");

    // Saving a program writes it and announces the unchanged path again.
    LastSavedAnnouncements announcements;
    select({5});
    // The extension is forced for programs as well: five.bin is chosen and five.plxprog is read
    // back below.
    prompts.chosenFiles = {folder / "five.bin"};
    ASSERT_TRUE(commands.saveProgramWithDialog());
    x30417_data::ProgramData saved;
    ASSERT_EQ(x30417_file::ProgramFileReader(saved).read(folder / "five.plxprog"), 0);
    EXPECT_EQ(saved.getName(), "Mine 5");
    // Lets queued announcements arrive before they are counted. The comparison then demands
    // exactly one entry, so a missing announcement and a surplus one both fail.
    pellix_test::drainMessageQueue();
    EXPECT_EQ(announcements.paths, juce::StringArray{""});

    select({});
    // The number of questions is remembered instead of emptying the list. If it is the same after
    // both commands, neither opened a dialog before noticing the empty selection.
    const auto asked = prompts.asked.size();
    EXPECT_FALSE(commands.loadProgramWithDialog());
    EXPECT_FALSE(commands.saveProgramWithDialog());
    EXPECT_EQ(prompts.asked.size(), asked) << "no slot selected: nothing asked";
}

TEST_F(FileCommands, MakePresetWritesOnlyOnOk)
{
    FileDialogProcessor commands;
    // Filled in on purpose: the checks for missing metadata at the end prove something only if the
    // library had some to leave out.
    library().getProgram(2).getInformation().setProgrammer("Someone");
    library().getProgram(2).getInformation().setComment("Warm");

    // Closing the editor (Escape, the close button) writes nothing.
    prompts.chosenFiles = {folder / "mine"};
    prompts.presetInformation = {std::nullopt};
    EXPECT_FALSE(commands.makePresetWithDialog());
    // The file is asked for first and the information second. Closing the second dialog must
    // therefore leave the path already chosen untouched, which the check for mine.plxpreset
    // confirms.
    EXPECT_EQ(prompts.askedKinds(), (std::vector<Kind>{Kind::saveFile, Kind::presetInformation}));
    EXPECT_EQ(prompts.asked.back().title, "Preset Information");
    EXPECT_FALSE((folder / "mine.plxpreset").exists());

    x30417_data::PresetInformation information;
    information.dataId = "MY-SET";
    information.name = "My set";
    prompts.chosenFiles = {folder / "mine"};
    prompts.presetInformation = {information};
    ASSERT_TRUE(commands.makePresetWithDialog());

    auto preset = std::make_unique<x30417_data::PresetData>();
    ASSERT_EQ(x30417_file::PresetFileReader(*preset).read(folder / "mine.plxpreset"), 0);
    EXPECT_EQ(preset->getInformation().dataId, "MY-SET");
    EXPECT_EQ(preset->getInformation().name, "My set");
    // Library slots 0 to 13 become the preset's programs 0 to 13 in the same order.
    for (int number = 0; number < 14; ++number)
        EXPECT_EQ(preset->getProgram(number).getName(), "Mine " + juce::String(number));
    EXPECT_EQ(preset->getProgram(2).getInformation().getProgrammer(), "") << "library metadata stays out";
    EXPECT_EQ(preset->getProgram(2).getInformation().getComment(), "");
    const x30417_data::ProgramData init;
    // The rest of the preset must be filled with initial programs. 14 is the first number behind
    // the library's slots, and 200 and 499 sample the remainder. Their binary data is compared,
    // because a name alone would say little about the content.
    for (const int number : {14, 200, 499})
        EXPECT_EQ(preset->getProgram(number).getBinary(), init.getBinary()) << number;
}

TEST_F(FileCommands, ImportingAPresetInstallsItOrReportsTwentyTwo)
{
    FileAccessProcessor files;
    // A valid library under a preset's extension: the name passes and the content does not.
    // Together with the missing file below it shows that different causes end in the same import
    // error.
    const auto notAPreset = libraryFile("not-a-preset.plxpreset", "X");
    EXPECT_EQ(files.importPreset(notAPreset.getFullPathName()), file::ReadErrorFailedToImportPresetData);
    EXPECT_EQ(files.importPreset((folder / "gone.plxpreset").getFullPathName()),
              file::ReadErrorFailedToImportPresetData);

    auto preset = std::make_unique<x30417_data::PresetData>();
    preset->getInformation().dataId = "IMPORTED";
    preset->getProgram(0).setName("Imported");
    ASSERT_EQ(x30417_file::PresetFileWriter(*preset).write(folder / "imported.plxpreset"), 0);
    EXPECT_EQ(files.importPreset((folder / "imported.plxpreset").getFullPathName()), 0);
    const auto& presets = x30417_data::DataCenter::getInstance()->getPresetLibrary();
    // The count of 1 also shows that the two failed imports above installed nothing. It is an
    // ASSERT because the next line reads preset 0.
    ASSERT_EQ(presets.getPresetCount(), 1);
    EXPECT_EQ(presets.getPreset(0).getProgram(0).getName(), "Imported");
}

TEST_F(FileCommands, AGoodImportBehindABrokenPresetIsShownAndTheBrokenOneNamed)
{
    // Uses the id as display name and as file name too, so the names in the alerts can be matched
    // to the files written here.
    const auto writePreset = [this](const char* dataId)
    {
        auto preset = std::make_unique<x30417_data::PresetData>();
        preset->getInformation().dataId = dataId;
        preset->getInformation().name = dataId;
        const auto file = folder / (juce::String(dataId) + ".plxpreset");
        EXPECT_EQ(x30417_file::PresetFileWriter(*preset).write(file), 0);
        return file.getFullPathName();
    };
    auto& manager = *x30417_file::PresetFileManager::getInstance();
    const auto& presets = x30417_data::DataCenter::getInstance()->getPresetLibrary();
    ASSERT_EQ(FileAccessProcessor().importPreset(writePreset("BROKEN")), 0);
    const auto installedBefore = manager.getNumPresets(); // the factory preset, then BROKEN
    // Damages the installed copy, the last in the manager's list, and not the file it was imported
    // from. The name in the later alert cannot come from this content, which is now a single word.
    ASSERT_TRUE(manager.getPresetFile(installedBefore - 1).replaceWithText("broken"));

    const auto unreadableText = getLocalizedString("PresetsUnreadable").replace("%1", "\"BROKEN\"");
    // Guards the comparisons below. If the lookup gave back something other than the real text,
    // both sides would still be equal and prove nothing.
    ASSERT_TRUE(unreadableText.startsWith("These installed presets"));
    EXPECT_TRUE(importPresetAndTell(writePreset("GOOD")));
    ASSERT_EQ(prompts.askedKinds(), std::vector<Kind>{Kind::message});
    EXPECT_EQ(prompts.asked[0].text, unreadableText) << "not error 22: the import itself succeeded";
    // One preset came and one can no longer be read, so the number shown equals the number
    // installed before this import.
    ASSERT_EQ(presets.getPresetCount(), installedBefore);
    EXPECT_EQ(presets.getPreset(installedBefore - 1).getInformation().name, "GOOD") << "shown behind the broken one";

    // While the start-up holds it back, nothing is told; then once.
    prompts.asked.clear();
    {
        UnreadablePresetsHeldBack startingUp;
        EXPECT_TRUE(importPresetAndTell(writePreset("LATER")));
        EXPECT_TRUE(prompts.asked.empty());
    }
    {
        ui::ModalDialogScope anotherDialog;
        tellUnreadablePresets(); // refused: kept for the next chance
    }
    tellUnreadablePresets();
    tellUnreadablePresets();
    // Two calls in a row, one message: once it has been told, it is no longer pending. The refused
    // call inside the dialog scope did not use it up.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, unreadableText);

    // A failed import tells error 22 only.
    prompts.asked.clear();
    EXPECT_FALSE(importPresetAndTell((folder / "gone.plxpreset").getFullPathName()));
    // BROKEN is still unreadable at this point, yet a failed import brings up its own error and
    // does not repeat that news.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, getLocalizedString("ReadErrorFailedToImportPresetData"));

    // Many are named by the first three and a count, which the alert's lines hold.
    for (const auto* dataId : {"B2", "B3", "B4", "B5"})
    {
        ASSERT_EQ(FileAccessProcessor().importPreset(writePreset(dataId)), 0);
        // The newest import is the last in the list, so this hits the preset installed on the line
        // before.
        ASSERT_TRUE(manager.getPresetFile(manager.getNumPresets() - 1).replaceWithText("broken"));
    }
    prompts.asked.clear();
    // BROKEN and B2 to B5 make 5, while GOOD and LATER stay readable. The alert names the first
    // three in the order of installation and counts the other 5 - 3 = 2.
    EXPECT_EQ(reloadPresets().size(), 5);
    tellUnreadablePresets();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              getLocalizedString("PresetsUnreadable").replace("%1", "\"BROKEN\", \"B2\", \"B3\", and 2 more"));
}

TEST_F(FileCommands, OpeningAndLoadingTellReadErrorsWhereAskedAndFollowTheSelection)
{
    const auto broken = folder / "broken.plxlib";
    broken.replaceWithText("not an archive");
    // keepQuiet suppresses the message and not the failure: the caller still learns from the
    // return value that nothing was opened.
    EXPECT_FALSE(openLibraryAfterAsking(broken.getFullPathName(), ReadErrors::keepQuiet));
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_FALSE(openLibraryAfterAsking(broken.getFullPathName(), ReadErrors::show));
    ASSERT_EQ(prompts.askedKinds(), std::vector<Kind>{Kind::message});
    EXPECT_EQ(prompts.asked[0].text, getLocalizedString("ReadErrorFailedToUncompressZipFile"));
    EXPECT_EQ(library().getProgram(0).getName(), "Mine 0");
    prompts.asked.clear();
    select({5});
    EXPECT_FALSE(
        loadProgramIntoSelectedSlot(broken.getFullPathName(), SlotSelection::atLeastOne, ReadErrors::keepQuiet));
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_FALSE(loadProgramIntoSelectedSlot(broken.getFullPathName(), SlotSelection::atLeastOne, ReadErrors::show));
    EXPECT_EQ(prompts.askedKinds(), std::vector<Kind>{Kind::message});
    EXPECT_EQ(library().getProgram(5).getName(), "Mine 5");

    const auto bass = programFile("bass.plxprog", "Bass").getFullPathName();
    struct Case
    {
        std::vector<int> selection;
        SlotSelection rule;
        int loadedInto; // -1: not loaded
    };
    // The pair {5, 9} appears under both rules: atLeastOne loads into 5, the lower slot, and
    // exactlyOne refuses.
    const Case cases[] = {
        {{}, SlotSelection::atLeastOne, -1},
        {{5, 9}, SlotSelection::atLeastOne, 5},
        {{5, 9}, SlotSelection::exactlyOne, -1},
        {{9}, SlotSelection::exactlyOne, 9},
    };
    for (const auto& c : cases)
    {
        // Without this, "Bass" from an earlier case would remain in its slot, and the last case
        // would find it in slot 5 although it loads into 9.
        SetUp(); // the programs named "Mine N" again
        select(c.selection);
        EXPECT_EQ(loadProgramIntoSelectedSlot(bass, c.rule, ReadErrors::show), c.loadedInto >= 0);
        // Compares two truth values, so each case checks both the slot that must change and the
        // one that must not. With loadedInto at -1 neither slot may hold "Bass".
        for (const auto slot : {5, 9})
            EXPECT_EQ(library().getProgram(slot).getName() == "Bass", slot == c.loadedInto) << slot;
    }
}

TEST_F(FileCommands, DropsActOnTheFirstLibraryOrProgramFile)
{
    FileDropProcessor drops;
    const auto text = folder / "notes.txt";
    text.replaceWithText("notes");
    const auto capitals = libraryFile("LIVE.PLXLIB", "Dropped ");
    const auto other = libraryFile("other.plxlib", "Other ");
    const auto bass = programFile("bass.plxprog", "Bass");

    // One usable file among those dragged is enough for the drop to be accepted; the text file
    // beside it does no harm.
    EXPECT_TRUE(FileDropProcessor::isInterestedIn({text.getFullPathName(), bass.getFullPathName()}));
    EXPECT_FALSE(FileDropProcessor::isInterestedIn({text.getFullPathName()}));

    // The order is the point of this list: the text file in front must be skipped, and of the two
    // libraries behind it the earlier one is opened.
    ASSERT_TRUE(
        drops.processDroppedFiles({text.getFullPathName(), capitals.getFullPathName(), other.getFullPathName()}));
    EXPECT_EQ(library().getProgram(0).getName(), "Dropped 0") << "the first library, in capitals, wins";
    EXPECT_EQ(lastSavedPath(), capitals.getFullPathName());

    // Unsaved changes are asked about first; Cancel keeps them.
    library().getProgram(0).setName("Edited");
    editStatus().setEdited();
    prompts.alertAnswers = {application::Prompts::cancel};
    EXPECT_FALSE(drops.processDroppedFiles({other.getFullPathName()}));
    EXPECT_EQ(library().getProgram(0).getName(), "Edited");

    // A program goes only into a single selected slot.
    select({2, 4});
    // Stricter than the load command, which takes the lowest of several slots. Slot 2 is checked
    // next because it is the one that rule would have filled.
    EXPECT_FALSE(drops.processDroppedFiles({bass.getFullPathName()}));
    EXPECT_EQ(library().getProgram(2).getName(), "Dropped 2");
    select({4});
    ASSERT_TRUE(drops.processDroppedFiles({bass.getFullPathName()}));
    EXPECT_EQ(library().getProgram(4).getName(), "Bass");

    // Nothing happens while a dialog shows.
    {
        ui::ModalDialogScope otherDialog;
        EXPECT_FALSE(FileDropProcessor::isInterestedIn({other.getFullPathName()}));
        EXPECT_FALSE(drops.processDroppedFiles({other.getFullPathName()}));
        // Slot 4 is still the single selected slot, so this same drop succeeded a moment ago. The
        // open dialog is the one thing that has changed.
        EXPECT_FALSE(drops.processDroppedFiles({bass.getFullPathName()}));
        EXPECT_EQ(prompts.askedWhileDialogShowing, 0) << "a drop during a dialog asks nothing";
    }
    EXPECT_EQ(library().getProgram(0).getName(), "Edited");
}

TEST_F(FileCommands, ErrorsShowTheirTextsUnlessAnotherDialogShows)
{
    struct Case
    {
        // A function pointer lets one table run through both the read and the write errors, whose
        // codes are looked up separately.
        void (*show)(int);
        int code;
        const char* text;
    };
    for (const auto& testCase :
         {Case{showReadError, file::ReadErrorOpenFile, "Could not open file."},
          Case{showReadError, file::ReadErrorDifferentTargetDevice, "File is not a Pellix T9 data file."},
          Case{showReadError, file::ReadErrorFailedToImportPresetData, "Could not import preset data from file."},
          Case{showWriteError, file::WriteErrorDeleteFile, "Cannot delete the existing file."},
          Case{showWriteError, file::WriteErrorWriteData, "Failed to write data to the file."}})
    {
        testCase.show(testCase.code);
        EXPECT_EQ(prompts.asked.back().kind, Kind::message);
        EXPECT_EQ(prompts.asked.back().title, "Error");
        EXPECT_EQ(prompts.asked.back().text, testCase.text);
    }

    // While another dialog shows, the prompts refuse the alerts: the errors are dropped.
    const auto asked = prompts.asked.size();
    ui::ModalDialogScope otherDialog;
    showReadError(file::ReadErrorOpenFile);
    showWriteError(file::WriteErrorOpenFile);
    EXPECT_EQ(prompts.asked.size(), asked);
    // One attempt for each call. Unlike the discard check and the drops, which stop before asking,
    // the error functions do reach the prompts and are turned away there.
    EXPECT_EQ(prompts.askedWhileDialogShowing, 2);
}

TEST(FileKinds, EachEntryPointKeepsItsOwnMatchingRule)
{
    using x30417_file::FileKind;
    struct Case
    {
        const char* path;
        FileKind commandLine; // exact extension
        FileKind dropped;     // ending, case ignored
        bool browserSeesLibrary;
    };
    // Each row sets the three rules against each other. LIVE.PLXLIB is a library only where case
    // is ignored. live.plxlib.bak ends in something else, yet its name contains the extension,
    // which is enough for the browser. "plxlib" without a dot matches nowhere.
    const Case cases[] = {
        {"/a/live.plxlib", FileKind::Library, FileKind::Library, true},
        {"/a/LIVE.PLXLIB", FileKind::Unknown, FileKind::Library, false},
        {"/a/bass.plxprog", FileKind::Program, FileKind::Program, false},
        {"/a/set.plxpreset", FileKind::Preset, FileKind::Preset, false},
        {"/a/live.plxlib.bak", FileKind::Unknown, FileKind::Unknown, true},
        {"/a/dir.plxlib/notes", FileKind::Unknown, FileKind::Unknown, false},
        {"/a/plxlib", FileKind::Unknown, FileKind::Unknown, false},
    };
    for (const auto& testCase : cases)
    {
        const juce::File file(testCase.path);
        EXPECT_EQ(x30417_file::kindByExactExtension(file), testCase.commandLine) << testCase.path;
        EXPECT_EQ(x30417_file::kindIgnoringCase(file), testCase.dropped) << testCase.path;
        // Only the last part of the path is handed over, so /a/dir.plxlib/notes is judged as
        // "notes" and the folder's extension does not count.
        EXPECT_EQ(x30417_file::nameMentions(file.getFileName(), FileKind::Library), testCase.browserSeesLibrary)
            << testCase.path;
    }
    // Semicolons separate the patterns, the form in which JUCE's file choosers accept several
    // wildcards at once.
    EXPECT_EQ(juce::String(x30417_file::allDataFilesWildcard), "*.plxlib;*.plxprog;*.plxpreset");
}
