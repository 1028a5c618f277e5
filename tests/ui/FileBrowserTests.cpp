/*
 * Runs the file browser tree against real files in a temporary folder and checks what it lists,
 * selects, drags, accepts as a drop and opens. The fixture fills the folder, has a background
 * thread scan it into a contents list and builds the tree on that list. Scans, selections and the
 * work after a drop finish later, so a test changes files, triggers a refresh or a drop, runs the
 * message loop until things are quiet and only then looks at the rows or the disk. Rows are looked
 * up by file, and prompts are answered from a script while one is installed.
 */
#include "FailingFileOperations.h"
#include "ScriptedPrompts.h"
#include "TestSupport.h"
#include "application/LastSavedFileStatus.h"
#include "components/CustomFileListTreeDataItem.h"
#include "components/CustomFileListTreeItem.h"
#include "components/CustomFileTreeComponent.h"
#include "platform/CZTRResource.h"
#include "product/data/DataCenter.h"
#include "product/file/LibraryFile.h"
#include "product/file/ProgramFile.h"
#include "product/file/ZipLibraryFile.h"
#include "ui/ProgramPaneDragItem.h"
#include "ui/SelectedProgramStatus.h"

namespace
{
/** A browser tree over a temporary folder, scanned on its own thread. */
class FileBrowser : public pellix_test::SingletonTest
{
protected:
    // The files are created before the directory is set, so the first scan already finds them, and
    // the final wait lets each test start with a filled tree.
    void SetUp() override
    {
        SingletonTest::SetUp();
        thread.startThread();
        (folder / "sub").createDirectory();
        (folder / "sub/deep.plxlib").create();
        (folder / "top.plxprog").create();
        (folder / "notes.txt").create();
        // The two flags ask for folders and for files.
        list.setDirectory(folder.get(), true, true);
        tree = std::make_unique<CustomFileTreeComponent>(list);
        tree->setSize(300, 400);
        waitForScans();
    }

    // The tree goes first because it reads the list, whose scans run on the thread; the thread
    // then gets up to five seconds to stop.
    void TearDown() override
    {
        tree.reset();
        thread.stopThread(5000);
        SingletonTest::TearDown();
    }

    /** Runs the message loop until the scans have settled (folders open and
        selections wait for them on a timer). */
    void waitForScans()
    {
        // Ten quiet rounds in a row are needed, because a timer may start another scan shortly
        // after one ends. A busy round after nine quiet ones sets the count back to 0. After 500
        // rounds of about 10 ms the wait simply ends without failing, so the checks that follow
        // have to notice an unfinished scan.
        int quietRounds = 0;
        for (int i = 0; i < 500 && quietRounds < 10; ++i)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
            const auto scanning =
                list.isStillLoading() || CustomFileTreeComponent::isStillLoading(*tree->getRootItem());
            quietRounds = scanning ? 0 : quietRounds + 1;
        }
    }

    juce::TreeViewItem* itemFor(const juce::File& file) { return find(*tree->getRootItem(), file); }

    // Searches depth first among the rows that exist now, so a file in a folder whose rows have
    // not been created gives nullptr. A child of another type is skipped together with whatever is
    // below it.
    static juce::TreeViewItem* find(juce::TreeViewItem& item, const juce::File& file)
    {
        for (int i = 0; i < item.getNumSubItems(); ++i)
        {
            auto* child = dynamic_cast<CustomFileListTreeItem*>(item.getSubItem(i));
            if (child != nullptr && child->file == file)
                return child;
            if (auto* found = child != nullptr ? find(*child, file) : nullptr)
                return found;
        }
        return nullptr;
    }

    // Gives the names in display order. The cast is not checked, so each row directly under the
    // root must be a file or folder row.
    juce::StringArray topLevelNames()
    {
        juce::StringArray names;
        for (int i = 0; i < tree->getRootItem()->getNumSubItems(); ++i)
            names.add(dynamic_cast<CustomFileListTreeItem*>(tree->getRootItem()->getSubItem(i))->file.getFileName());
        return names;
    }

    pellix_test::TemporaryFolder folder;
    juce::TimeSliceThread thread{"browser test scanner"};
    // Three data extensions pass for files and "*" lets every folder through, which is why
    // notes.txt from SetUp never gets a row.
    juce::WildcardFileFilter filter{"*.plxlib;*.plxprog;*.plxpreset", "*", "Pellix Data"};
    // Holds a pointer to the filter and a reference to the thread. Both are declared above it so
    // that they are destroyed after it; the tree, declared below, is destroyed before it.
    juce::DirectoryContentsList list{&filter, thread};
    std::unique_ptr<CustomFileTreeComponent> tree;
};
} // namespace

TEST_F(FileBrowser, ShowsFoldersAndDataFilesOnly)
{
    EXPECT_EQ(topLevelNames().joinIntoString(","), "sub,top.plxprog");
    // Row 1 is top.plxprog, by the order just checked.
    auto* top = dynamic_cast<CustomFileListTreeItem*>(tree->getRootItem()->getSubItem(1));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isProgramFile);
    EXPECT_FALSE(top->mightContainSubItems());
    EXPECT_EQ(top->getItemHeight(), 22);
}

TEST_F(FileBrowser, ARefreshKeepsOpenFoldersAndTheSelectionAndShowsNewFiles)
{
    tree->setSelectedFile(folder / "sub/deep.plxlib");
    // The selection waits for the folder on a timer of its own.
    for (int i = 0; i < 1000 && tree->getSelectedFile() != folder / "sub/deep.plxlib"; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    waitForScans();
    ASSERT_EQ(tree->getSelectedFile(), (folder / "sub/deep.plxlib")) << "the folder on the way was opened";
    ASSERT_TRUE(itemFor(folder / "sub")->isOpen());

    // A save anywhere refreshes the tree the way the refresh button does.
    (folder / "new.plxlib").create();
    (folder / "sub/second.plxpreset").create();
    // Both new files exist before the path is set, so the refresh this triggers can find them. The
    // queue is drained before the wait so that the refresh has begun when quiet rounds are
    // counted.
    application::LastSavedFileStatus::getInstance()->setPath((folder / "new.plxlib").getFullPathName());
    pellix_test::drainMessageQueue();
    waitForScans();

    // The folder takes its alphabetical place between the files instead of leading the list.
    EXPECT_EQ(topLevelNames().joinIntoString(","), "new.plxlib,sub,top.plxprog");
    ASSERT_NE(itemFor(folder / "sub"), nullptr);
    EXPECT_TRUE(itemFor(folder / "sub")->isOpen());
    EXPECT_NE(itemFor(folder / "sub/second.plxpreset"), nullptr);
    // The selection stays on the earlier file and does not jump to the one just saved.
    EXPECT_EQ(tree->getSelectedFile(), (folder / "sub/deep.plxlib"));

    // The contrast to the refresh above: without keeping state, the folder closes and the
    // selection is dropped.
    tree->refresh(CustomFileTreeComponent::KeepState::no);
    waitForScans();
    EXPECT_FALSE(itemFor(folder / "sub")->isOpen());
    EXPECT_EQ(tree->getNumSelectedFiles(), 0);
}

TEST_F(FileBrowser, LibraryFilesOpenToTheirProgramsAndEveryFileDragsAsItsKind)
{
    x30417_data::LibraryData library;
    // Each slot gets a name of its own, so a row can be matched to the slot it came from.
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
        library.getProgram(slot).setName("Lib " + std::to_string(slot));
    ASSERT_EQ(x30417_file::LibraryFileWriter(library).write(folder / "set.plxlib"), 0);
    (folder / "broken.plxlib").replaceWithText("not a zip");
    (folder / "presets.plxpreset").create();
    // These files were added after the first scan, so the tree needs a refresh to list them.
    tree->refresh(CustomFileTreeComponent::KeepState::no);
    waitForScans();

    auto* set = itemFor(folder / "set.plxlib");
    ASSERT_NE(set, nullptr);
    // The rows are counted with no wait in between, so opening a library has to create them before
    // it returns.
    set->setOpen(true);
    ASSERT_EQ(set->getNumSubItems(), 14);
    auto* program = dynamic_cast<CustomFileListTreeDataItem*>(set->getSubItem(4));
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->program.getName(), "Lib 4");
    // The description is parsed back as a drop target would do it. It carries the library's path
    // and the zero-based index, so row 4 gives {4}.
    const ui::TreeViewDataDragItem dragged(program->getDragSourceDescription());
    EXPECT_EQ(dragged.getId(), "TreeViewProgramDataDragItem");
    EXPECT_EQ(dragged.getFile(), (folder / "set.plxlib").getFullPathName());
    EXPECT_EQ(dragged.getProgramIndexes(), std::vector<int>{4});

    auto* broken = itemFor(folder / "broken.plxlib");
    ASSERT_NE(broken, nullptr);
    broken->setOpen(true);
    EXPECT_EQ(broken->getNumSubItems(), 0) << "an unreadable library shows nothing";

    const std::pair<const char*, const char*> kinds[] = {{"set.plxlib", "TreeViewFileItemDragItem"},
                                                         {"top.plxprog", "TreeViewProgramDragItem"},
                                                         {"presets.plxpreset", "PresetDataDragItem"}};
    for (const auto& [name, id] : kinds)
    {
        // One reader class is used for all three kinds; only the id tells them apart, and the
        // first value is the full path.
        const ui::ProgramPaneDragItem item(itemFor(folder / name)->getDragSourceDescription());
        EXPECT_EQ(item.getId(), id) << name;
        EXPECT_EQ(item.get(0).toString(), (folder / name).getFullPathName());
    }
    // JUCE starts no drag for an item whose description is void.
    EXPECT_TRUE(itemFor(folder / "sub")->getDragSourceDescription().isVoid()) << "folders do not drag";
}

TEST_F(FileBrowser, ALibraryFileShowsTheProgramsItHoldsUpToFourteen)
{
    struct Case
    {
        int programsInFile;
        int rowsShown;
    };
    // One below the limit, one exactly on it and one above it. For 20 programs 14 rows are
    // expected, so the last is row 13 with "Held 13", and programs 14 to 19 get no row.
    for (const auto& c : {Case{1, 1}, Case{14, 14}, Case{20, 14}})
    {
        // Each case has its own file name, so the files of earlier cases stay in the folder
        // without being overwritten.
        const auto name = "holds" + juce::String(c.programsInFile) + ".plxlib";
        x30417_file::ZipLibraryFileWriter archive;
        for (int i = 0; i < c.programsInFile; ++i)
        {
            x30417_data::ProgramData program;
            program.setName("Held " + std::to_string(i));
            archive.addProgram(program);
        }
        ASSERT_EQ(archive.write(folder / name), 0);
        tree->refresh(CustomFileTreeComponent::KeepState::no);
        waitForScans();

        auto* item = itemFor(folder / name);
        ASSERT_NE(item, nullptr) << name;
        item->setOpen(true);
        ASSERT_EQ(item->getNumSubItems(), c.rowsShown) << name << ": no padding with init programs";
        auto* last = dynamic_cast<CustomFileListTreeDataItem*>(item->getSubItem(c.rowsShown - 1));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->program.getName(), "Held " + juce::String(c.rowsShown - 1)) << name;
        EXPECT_EQ(last->programIndex, c.rowsShown - 1) << name;
    }
}

TEST_F(FileBrowser, ListRowsDroppedOnAFolderBecomeProgramFilesInIt)
{
    pellix_test::ScriptedPrompts prompts;
    x30417_application::installPrompts(&prompts);
    auto& library = x30417_data::DataCenter::getInstance()->getLibrary();
    // Slot 1 holds a name with a dot and slot 2 one with path separators, the two kinds that could
    // spoil a file name. Slot 0 keeps the name "init".
    library.getProgram(1).setName("Pad.2");
    library.getProgram(2).setName("../../evil");
    library.getProgram(3).setName("Kept");
    (folder / "sub/A1_init.plxprog").replaceWithText("old");
    (folder / "sub/A4_Kept.plxprog").replaceWithText("mine");
    // Answers are used in the order of the questions: true for A1_init, then false for A4_Kept.
    prompts.overwriteAnswers = {true, false};

    ui::ProgramListDragItem rows;
    for (const auto slot : {0, 1, 2, 3})
        rows.addSlot(slot);
    auto* sub = itemFor(folder / "sub");
    ASSERT_NE(sub, nullptr);
    sub->setOpen(true);
    waitForScans();
    const juce::DragAndDropTarget::SourceDetails details(rows.toVar(), nullptr, {});
    ASSERT_TRUE(sub->isInterestedInDragSource(details));
    // The drop only accepts the rows; questions wait until the message loop runs again.
    sub->itemDropped(details, 0);
    EXPECT_TRUE(prompts.asked.empty()) << "no question inside the drop";
    // This wait runs the message loop, so the questions are asked, the files written and the
    // folder scanned again. The scripted prompts must stay installed until it is over.
    waitForScans();
    x30417_application::installPrompts(nullptr);

    juce::StringArray written;
    for (const auto& file : (folder / "sub").findChildFiles(juce::File::findFiles, false, "A*"))
        written.add(file.getFileName());
    // The order in which files are found on disk is not fixed, so the names are sorted before
    // comparing. The third one works out as follows: with underscores for slashes, "A3_../../evil"
    // is "A3_.._.._evil", and replacing everything from the last dot gives "A3_.._..plxprog".
    written.sort(false);
    EXPECT_EQ(written.joinIntoString("|"), "A1_init.plxprog|A2_Pad.plxprog|A3_.._..plxprog|A4_Kept.plxprog")
        << "the extension replaces what follows a last dot; a name never leaves the folder";
    ASSERT_EQ(prompts.asked.size(), 2u) << "asked about the two existing files";
    x30417_data::ProgramData replaced;
    // The file held the plain text "old", so a result of 0 shows that a program now stands in its
    // place.
    EXPECT_EQ(x30417_file::ProgramFileReader(replaced).read(folder / "sub/A1_init.plxprog"), 0) << "Yes replaced it";
    EXPECT_EQ((folder / "sub/A4_Kept.plxprog").loadFileAsString(), "mine") << "No kept it";
    EXPECT_NE(itemFor(folder / "sub/A2_Pad.plxprog"), nullptr) << "the browser shows what was written";
    EXPECT_TRUE(itemFor(folder / "sub")->isOpen());

    const juce::DragAndDropTarget::SourceDetails fromPresets(ui::PresetDataDragItem().toVar(), nullptr, {});
    EXPECT_FALSE(itemFor(folder / "sub")->isInterestedInDragSource(fromPresets));
}

TEST_F(FileBrowser, AFailedWriteOfDroppedRowsIsToldAfterTheDropAndKeepsWhatWasWritten)
{
    // The alert's text is compared with a localized string below, so a known language table is
    // loaded first.
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
    pellix_test::ScriptedPrompts prompts;
    x30417_application::installPrompts(&prompts);
    pellix_test::FailingFileOperations operations;
    operations.writesBeforeFailing = 1; // A1 is written, A2 fails as on a full disk
    tree->setFileOperations(operations);

    ui::ProgramListDragItem rows;
    for (const auto slot : {0, 1, 2})
        rows.addSlot(slot);
    auto* sub = itemFor(folder / "sub");
    ASSERT_NE(sub, nullptr);
    // The folder is dropped on while closed; unlike in the test above, it is not opened first.
    sub->itemDropped(juce::DragAndDropTarget::SourceDetails(rows.toVar(), nullptr, {}), 0);
    EXPECT_TRUE(prompts.asked.empty()) << "no alert inside the drop";
    // Draining the queue is enough here, without waiting for scans, because the checks look at the
    // prompts and the disk and not at rows.
    pellix_test::drainMessageQueue();
    x30417_application::installPrompts(nullptr);

    ASSERT_EQ(prompts.asked.size(), 1u) << "the failure is told";
    EXPECT_EQ(prompts.asked[0].kind, pellix_test::ScriptedPrompts::Kind::message);
    EXPECT_EQ(prompts.asked[0].text, getLocalizedString("WriteErrorWriteData"));
    x30417_data::ProgramData written;
    EXPECT_EQ(x30417_file::ProgramFileReader(written).read(folder / "sub/A1_init.plxprog"), 0);
    EXPECT_FALSE((folder / "sub/A2_init.plxprog").exists());
    EXPECT_FALSE((folder / "sub/A3_init.plxprog").exists()) << "the drop stops at the first failure";
}

TEST_F(FileBrowser, ADoubleClickOpensALibraryOrLoadsAProgramIntoTheSelectedSlot)
{
    auto& library = x30417_data::DataCenter::getInstance()->getLibrary();
    x30417_data::LibraryData other;
    other.getProgram(0).setName("Opened");
    ASSERT_EQ(x30417_file::LibraryFileWriter(other).write(folder / "set.plxlib"), 0);
    x30417_data::ProgramData single;
    single.setName("Loaded");
    // SetUp left top.plxprog empty, so a real program is written over it before it can be loaded.
    ASSERT_EQ(x30417_file::ProgramFileWriter(single).write(folder / "top.plxprog"), 0);
    tree->refresh(CustomFileTreeComponent::KeepState::no);
    waitForScans();
    // Sends a double click straight to the row, then drains the queue so that whatever the click
    // put off is done before the caller checks. A failed ASSERT in here leaves only the lambda,
    // not the test.
    const auto doubleClick = [&](const char* name)
    {
        auto* item = itemFor(folder / name);
        ASSERT_NE(item, nullptr) << name;
        item->itemDoubleClicked(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {},
                                                 juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, tree.get(),
                                                 tree.get(), juce::Time(), {}, juce::Time(), 2, false));
        pellix_test::drainMessageQueue();
    };

    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({});
    doubleClick("top.plxprog");
    EXPECT_EQ(library.getProgram(0).getName(), "init") << "no slot selected: nothing is loaded";

    // With slots 6 and 9 selected, the program goes into slot 6.
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({6, 9});
    doubleClick("top.plxprog");
    EXPECT_EQ(library.getProgram(6).getName(), "Loaded") << "into the first selected slot";

    // The loaded program is an unsaved change: "No" lets the library replace it.
    pellix_test::ScriptedPrompts prompts;
    prompts.alertAnswers = {application::Prompts::no};
    x30417_application::installPrompts(&prompts);
    doubleClick("set.plxlib");
    x30417_application::installPrompts(nullptr);
    // Exactly one question for the whole library, and slot 6 returning to "init" shows that
    // "Loaded" was not carried over.
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(library.getProgram(0).getName(), "Opened");
    EXPECT_EQ(library.getProgram(6).getName(), "init") << "the whole library was replaced";
}
