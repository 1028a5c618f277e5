#include "TestSupport.h"
#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "product/ui/MainWindowManager.h"

using MainWindow = pellix_test::SingletonTest;

TEST_F(MainWindow, OpensOnceOnTheDesktopWithTheApplicationTitle)
{
    auto* manager = x30417_ui::MainWindowManager::getInstance();
    EXPECT_EQ(manager->getWindow(), nullptr);

    manager->openWindow();
    auto* window = manager->getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isOnDesktop());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->getName(), "Pellix T9 Librarian - Untitled");
    EXPECT_EQ(window->getContentComponent()->getWidth(), 940);
    EXPECT_EQ(window->getContentComponent()->getHeight(), 530);
    ASSERT_NE(window->getMenuBarComponent(), nullptr);
    EXPECT_EQ(window->getMenuBarComponent()->getHeight(), 20);

    manager->openWindow();
    EXPECT_EQ(manager->getWindow(), window);
    pellix_test::drainMessageQueue();

    manager->closeWindow();
    EXPECT_EQ(manager->getWindow(), nullptr);
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), 0);
}

TEST_F(MainWindow, TitleNamesTheFileAndMarksUnsavedChanges)
{
    auto* manager = x30417_ui::MainWindowManager::getInstance();
    manager->openWindow();
    auto& window = *manager->getWindow();
    auto& edits = *application::DataEditStatus::getInstance();
    auto& file = *application::LastSavedFileStatus::getInstance();

    edits.setEdited();
    pellix_test::drainMessageQueue();
    EXPECT_EQ(window.getName(), "Pellix T9 Librarian - Untitled*");

    file.setPath(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("a folder.plxlib")
                     .getChildFile("live set.plxlib")
                     .getFullPathName());
    edits.clearEdited();
    pellix_test::drainMessageQueue();
    EXPECT_EQ(window.getName(), "Pellix T9 Librarian - live set.plxlib") << "the folder never shows";

    edits.setEdited();
    pellix_test::drainMessageQueue();
    EXPECT_EQ(window.getName(), "Pellix T9 Librarian - live set.plxlib*");
    manager->closeWindow();
}
