/*
 * Runs the librarian's commands without a user interface and checks what they leave behind. The
 * commands take no arguments: they find their slots in the shared selection, act on the one
 * library in DataCenter and record their steps in the shared undo manager, so a test selects
 * first, then calls, then looks at that state. Questions go to the scripted prompts, which need
 * their answers queued before the command runs and keep a record of what was asked. A command's
 * return value tells whether it was carried out.
 */
#include "ScriptedPrompts.h"
#include "StartedLibrarian.h"
#include "application/ApplicationUndoManager.h"
#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "midi/MidiDeviceManager.h"
#include "platform/CZTRClipboard.h"
#include "product/application/DebugModeModel.h"
#include "product/application/LibraryCommands.h"
#include "product/application/PreferencesCommand.h"
#include "product/application/ProgramClipboard.h"
#include "product/data/DataCenter.h"
#include "product/file/PresetFileManager.h"
#include "product/preferences/PreferencesData.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

using namespace x30417_application;
using Kind = pellix_test::ScriptedPrompts::Kind;

namespace
{
/** The started librarian with scripted prompts, an in-memory clipboard and a
    library of named programs with programmers and comments. */
class LibrarianCommands : public ::testing::Test
{
protected:
    // Gives each of the 14 slots its own name, programmer and comment, so a program that lands in
    // the wrong slot shows up. These direct setters leave no undo step and no unsaved change,
    // which later tests rely on when they expect canUndo to be false and mayQuit to ask nothing.
    LibrarianCommands() : librarian(services())
    {
        for (int slot = 0; slot < 14; ++slot)
        {
            auto& program = library().getProgram(slot);
            program.setName(("Mine " + juce::String(slot)).toStdString());
            program.getInformation().setProgrammer("Author " + juce::String(slot));
            program.getInformation().setComment("Comment " + juce::String(slot));
        }
    }

    ApplicationServices services()
    {
        ApplicationServices services;
        services.prompts = &prompts;
        services.clipboard = &clipboard;
        return services;
    }

    static x30417_data::LibraryData& library() { return x30417_data::DataCenter::getInstance()->getLibrary(); }
    static juce::UndoManager& undo() { return *application::ApplicationUndoManager::getInstance(); }
    static void select(std::vector<int> slots) { ui::SelectedProgramStatus::getInstance()->setSelectedSlots(slots); }
    static juce::String name(int slot) { return library().getProgram(slot).getName(); }

    // Order matters: members are built from top to bottom and destroyed in reverse. The librarian
    // is given pointers to the prompts and the clipboard, so both must exist before it and outlast
    // it.
    pellix_test::ScriptedPrompts prompts;
    CZTRMemoryClipboardService clipboard;
    pellix_test::StartedLibrarian librarian;
};
} // namespace

TEST_F(LibrarianCommands, CopyCutAndPasteCarryTheWholeProgramAndUndoInOneStep)
{
    select({0});
    ASSERT_TRUE(copyProgram());
    select({9});
    ASSERT_TRUE(pasteProgram());
    EXPECT_EQ(name(9), "Mine 0");
    EXPECT_EQ(library().getProgram(9).getInformation().getProgrammer(), "Author 0");
    EXPECT_EQ(library().getProgram(9).getInformation().getComment(), "Comment 0");
    EXPECT_EQ(undo().getUndoDescription(), "PasteProgramData");
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(name(9), "Mine 9");

    select({1});
    ASSERT_TRUE(cutProgram());
    EXPECT_EQ(name(1), "init");
    // Cutting empties the programmer along with the rest, whereas newLibrary keeps it.
    EXPECT_EQ(library().getProgram(1).getInformation().getProgrammer(), "");
    EXPECT_EQ(undo().getUndoDescription(), "CutProgramData");
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(name(1), "Mine 1");
    // Undoing the cut brought slot 1 back but did not touch the clipboard, so the same program can
    // still be pasted elsewhere.
    select({5});
    ASSERT_TRUE(pasteProgram()) << "the clipboard still holds the cut program";
    EXPECT_EQ(name(5), "Mine 1");

    // The clipboard still holds a program here, so the refused paste is due to the empty selection
    // alone.
    select({});
    EXPECT_FALSE(copyProgram());
    EXPECT_FALSE(cutProgram());
    EXPECT_FALSE(pasteProgram());
}

TEST_F(LibrarianCommands, PasteTakesOnlyACompleteProgram)
{
    select({3});
    // Compared again at the end: a refused paste must not add even an empty action, or the user
    // would get an undo step that does nothing.
    const auto before = undo().getNumActionsInCurrentTransaction();

    CZTRClipboard().setData("TEXT", juce::MemoryBlock("some text", 9));
    EXPECT_FALSE(pasteProgram()) << "text is no program";

    juce::MemoryBlock garbage;
    garbage.setSize(300, true);
    // Both blocks carry the right format name, so only a check of the content can turn them down:
    // one is 7 bytes long, the other 300 zero bytes.
    for (const auto& bytes : {juce::MemoryBlock("plxProg", 7), garbage})
    {
        ASSERT_TRUE(CZTRClipboard().setData(programClipboardFormat, bytes));
        EXPECT_FALSE(pasteProgram());
    }

    // A real program container cut short.
    const auto container = library().getProgram(0).serialize();
    const juce::MemoryBlock half(container->getData(), container->getSize() / 2);
    ASSERT_TRUE(CZTRClipboard().setData(programClipboardFormat, half));
    EXPECT_FALSE(pasteProgram());

    EXPECT_EQ(name(3), "Mine 3");
    EXPECT_EQ(undo().getNumActionsInCurrentTransaction(), before);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(LibrarianCommands, NewKeepsProgrammersAndStartsWithoutFileOrHistory)
{
    application::LastSavedFileStatus::getInstance()->setPath("/tmp/live.plxlib");
    select({2});
    // Makes an unsaved change, without which newLibrary would have nothing to ask about.
    ASSERT_TRUE(clearSelectedPrograms());
    EXPECT_TRUE(application::DataEditStatus::getInstance()->isEdited());

    // One answer for each of the two calls below, used in order: the first call stops at Cancel,
    // the second goes on and drops the changes.
    prompts.alertAnswers = {application::Prompts::cancel, application::Prompts::no};
    EXPECT_FALSE(newLibrary()) << "Cancel keeps the edits";
    EXPECT_EQ(name(0), "Mine 0");
    ASSERT_TRUE(newLibrary());
    EXPECT_EQ(prompts.askedKinds(), (std::vector<Kind>{Kind::yesNoCancel, Kind::yesNoCancel}));
    for (const int slot : {0, 13})
    {
        EXPECT_EQ(name(slot), "init");
        EXPECT_EQ(library().getProgram(slot).getInformation().getProgrammer(), "Author " + juce::String(slot));
    }
    EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());
    EXPECT_EQ(application::LastSavedFileStatus::getInstance()->getPath(), "");
    // The earlier clear can no longer be undone, since its step belonged to the library that was
    // replaced.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(LibrarianCommands, ClearOfThreeSlotsIsOneStepAndUndoAndRedoReportWhetherTheyRan)
{
    EXPECT_FALSE(undoEdit());
    EXPECT_FALSE(redoEdit());

    select({1, 4, 12});
    ASSERT_TRUE(clearSelectedPrograms());
    EXPECT_EQ(undo().getUndoDescription(), "ClearProgramData");
    for (const int slot : {1, 4, 12})
        EXPECT_EQ(name(slot), "init");
    ASSERT_TRUE(undoEdit());
    for (const int slot : {1, 4, 12})
        EXPECT_EQ(name(slot), "Mine " + juce::String(slot));
    // Nothing is left to undo after one call, which shows that the three slots were cleared in a
    // single step.
    EXPECT_FALSE(undoEdit());
    ASSERT_TRUE(redoEdit());
    EXPECT_EQ(name(4), "init");

    select({});
    EXPECT_FALSE(clearSelectedPrograms());
}

TEST_F(LibrarianCommands, QuittingWaitsForDialogsTransfersAndSearchesAndAsksAboutChanges)
{
    EXPECT_TRUE(mayQuit());
    const auto presetFolder = x30417_file::PresetFileManager::getInstance()->getPresetFolder();
    ASSERT_TRUE(presetFolder.isDirectory());

    {
        // The dialog counts as open until the end of this block, so the checks after it are not
        // affected.
        ui::ModalDialogScope dialog;
        EXPECT_FALSE(mayQuit());
    }
    // This flag lives outside the fixture, so it has to be set back by hand further down.
    midi::scanIdle = false;
    EXPECT_FALSE(mayQuit());
    EXPECT_FALSE(uninstallPresetsBeforeQuitting());
    midi::scanIdle = true;
    EXPECT_TRUE(presetFolder.isDirectory()) << "nothing deleted while a search runs";
    EXPECT_TRUE(prompts.asked.empty()) << "and nothing asked";
}

TEST_F(LibrarianCommands, UninstallingPresetsAsksFirstThenAboutChanges)
{
    const auto presetFolder = x30417_file::PresetFileManager::getInstance()->getPresetFolder();
    ASSERT_TRUE(presetFolder.isDirectory());
    application::DataEditStatus::getInstance()->setEdited();
    using application::Prompts;
    struct Case
    {
        std::deque<int> answers; // the uninstall question, then the unsaved changes
        std::vector<Kind> asked;
        bool quits;
    };
    // The order of the cases matters. The first two must leave the folder and the unsaved change
    // in place for the next one, and the last deletes the folder. An okCancel question takes yes
    // as its confirmation.
    const Case cases[] = {
        {{Prompts::cancel}, {Kind::okCancel}, false},
        {{Prompts::yes, Prompts::cancel}, {Kind::okCancel, Kind::yesNoCancel}, false},
        {{Prompts::yes, Prompts::no}, {Kind::okCancel, Kind::yesNoCancel}, true},
    };
    for (const auto& c : cases)
    {
        // Forgets the questions of the previous case, so askedKinds lists only those of this one.
        prompts.asked.clear();
        prompts.alertAnswers = c.answers;
        EXPECT_EQ(uninstallPresetsBeforeQuitting(), c.quits);
        EXPECT_EQ(prompts.askedKinds(), c.asked);
        EXPECT_EQ(presetFolder.exists(), ! c.quits) << "deleted only when both allow it";
    }
    EXPECT_EQ(prompts.asked[0].title, getLocalizedString("UninstallPresetsTitle"));
    EXPECT_TRUE(prompts.asked[0].text.contains("imported")) << prompts.asked[0].text;
    EXPECT_EQ(prompts.askedWhileDialogShowing, 0);
}

TEST_F(LibrarianCommands, ConfirmedPreferencesAreSavedAndAppliedCancelledOnesChangeNothing)
{
    auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    const auto file = x30417_preferences::PreferencesData::getPreferencesFile();

    prompts.preferencesAnswers = {{false, nullptr}};
    EXPECT_FALSE(editPreferences());
    EXPECT_FALSE(file.existsAsFile()) << "nothing saved";

    // The function stands in for what the user does while the dialog is open. It changes the value
    // in the shared preferences, and confirming then writes it to the file.
    prompts.preferencesAnswers = {{true, [&] { preferences.setInt("ProgramListHeight", 41); }}};
    ASSERT_TRUE(editPreferences());
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_TRUE(file.loadFileAsString().contains("41"));
}

TEST(DebugModeModel, MarkerFilesSwitchTheModesOnlyAsFiles)
{
    pellix_test::TemporaryFolder folder;
    auto& model = *DebugModeModel::getInstance();
    model.readMarkerFiles(folder.get());
    EXPECT_FALSE(model.isDeveloperMode());
    EXPECT_FALSE(model.isDebugMode());

    (folder / "DeveloperMode_30417.txt").create();
    (folder / "DebugMode.txt").createDirectory();
    model.readMarkerFiles(folder.get());
    EXPECT_TRUE(model.isDeveloperMode());
    EXPECT_FALSE(model.isDebugMode()) << "a folder is no marker";

    (folder / "DebugMode.txt").deleteRecursively();
    (folder / "DebugMode.txt").replaceWithText("");
    // An empty file is enough to switch the mode on. The folder of the same name had to go first
    // because it occupied the path.
    model.readMarkerFiles(folder.get());
    EXPECT_TRUE(model.isDebugMode());
    // This test has no fixture, so it deletes JUCE's shutdown objects itself. A singleton
    // registered there is gone afterwards, so model must not be used past this line.
    juce::DeletedAtShutdown::deleteAll();
}
