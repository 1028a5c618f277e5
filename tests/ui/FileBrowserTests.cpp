#include "TestSupport.h"
#include "application/LastSavedFileStatus.h"
#include "components/CustomFileListTreeItem.h"
#include "components/CustomFileTreeComponent.h"

namespace
{
/** A browser tree over a temporary folder, scanned on its own thread. */
class FileBrowser : public pellix_test::SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        thread.startThread();
        (folder / "sub").createDirectory();
        (folder / "sub/deep.plxlib").create();
        (folder / "top.plxprog").create();
        (folder / "notes.txt").create();
        list.setDirectory(folder.get(), true, true);
        tree = std::make_unique<CustomFileTreeComponent>(list);
        tree->setSize(300, 400);
        waitForScans();
    }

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

    juce::StringArray topLevelNames()
    {
        juce::StringArray names;
        for (int i = 0; i < tree->getRootItem()->getNumSubItems(); ++i)
            names.add(dynamic_cast<CustomFileListTreeItem*>(tree->getRootItem()->getSubItem(i))->file.getFileName());
        return names;
    }

    pellix_test::TemporaryFolder folder;
    juce::TimeSliceThread thread{"browser test scanner"};
    juce::WildcardFileFilter filter{"*.plxlib;*.plxprog;*.plxpreset", "*", "Pellix Data"};
    juce::DirectoryContentsList list{&filter, thread};
    std::unique_ptr<CustomFileTreeComponent> tree;
};
} // namespace

TEST_F(FileBrowser, ShowsFoldersAndDataFilesOnly)
{
    EXPECT_EQ(topLevelNames().joinIntoString(","), "sub,top.plxprog");
    auto* top = dynamic_cast<CustomFileListTreeItem*>(tree->getRootItem()->getSubItem(1));
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isProgramFile);
    EXPECT_FALSE(top->mightContainSubItems());
    EXPECT_EQ(top->getItemHeight(), 22);
}

TEST_F(FileBrowser, ARefreshKeepsOpenFoldersAndTheSelectionAndShowsNewFiles)
{
    tree->setSelectedFile(folder / "sub/deep.plxlib");
    waitForScans();
    ASSERT_EQ(tree->getSelectedFile(), (folder / "sub/deep.plxlib")) << "the folder on the way was opened";
    ASSERT_TRUE(itemFor(folder / "sub")->isOpen());

    // A save anywhere refreshes the tree the way the refresh button does.
    (folder / "new.plxlib").create();
    (folder / "sub/second.plxpreset").create();
    application::LastSavedFileStatus::getInstance()->setPath((folder / "new.plxlib").getFullPathName());
    pellix_test::drainMessageQueue();
    waitForScans();

    EXPECT_EQ(topLevelNames().joinIntoString(","), "new.plxlib,sub,top.plxprog");
    ASSERT_NE(itemFor(folder / "sub"), nullptr);
    EXPECT_TRUE(itemFor(folder / "sub")->isOpen());
    EXPECT_NE(itemFor(folder / "sub/second.plxpreset"), nullptr);
    EXPECT_EQ(tree->getSelectedFile(), (folder / "sub/deep.plxlib"));

    tree->refresh(CustomFileTreeComponent::KeepState::no);
    waitForScans();
    EXPECT_FALSE(itemFor(folder / "sub")->isOpen());
    EXPECT_EQ(tree->getNumSelectedFiles(), 0);
}
