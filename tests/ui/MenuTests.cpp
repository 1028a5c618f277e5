/*
 * Checks the menu bar as a user would meet it: which items appear, which are enabled or ticked,
 * and which keys reach them. Helpers in the fixture ask the menu manager for a fresh menu on each
 * call, so they report the state at that moment. Changes to the selection, undo history, dialog
 * state or preferences are made through the shared singletons, and the menus or the library are
 * then read back.
 */
#include "StartedInterface.h"
#include "application/ApplicationUndoManager.h"
#include "product/action/SetProgramNameAction.h"
#include "product/application/DebugModeModel.h"
#include "product/data/DataCenter.h"
#include "product/menu/ApplicationMenuManager.h"
#include "product/preferences/PreferencesData.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

#include <map>

using namespace x30417_menu;

namespace
{
// Every test gets its own started interface through the member at the end, so edits, selections
// and ticks do not carry over to the next test.
class Menus : public ::testing::Test
{
protected:
    static ApplicationMenuManager& menus() { return *ApplicationMenuManager::getInstance(); }

    /** A menu's items as command numbers, 0 for a separator. */
    static std::vector<int> itemsOf(int menuIndex)
    {
        std::vector<int> items;
        auto menu = menus().getMenuForIndex(menuIndex, {});
        // The iterator refers to the menu rather than copying it, so the menu is kept in a local
        // variable. It does not descend into submenus.
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            items.push_back(it.getItem().isSeparator ? 0 : it.getItem().itemID);
        return items;
    }

    /** Whether each command shows enabled, over all four menus. */
    static std::map<int, bool> enabledCommands()
    {
        // Commands that are not in a menu at the moment have no entry, so the loops over this map
        // judge shown items alone.
        std::map<int, bool> enabled;
        for (int index = 0; index < 4; ++index)
        {
            auto menu = menus().getMenuForIndex(index, {});
            for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
                if (! it.getItem().isSeparator)
                    enabled[it.getItem().itemID] = it.getItem().isEnabled;
        }
        return enabled;
    }

    static void edit()
    {
        // A transaction of its own lets a single undo take back exactly this rename of program 0.
        // The undo manager owns the action once perform is called.
        auto& undo = *application::ApplicationUndoManager::getInstance();
        undo.beginNewTransaction("PasteProgramName");
        undo.perform(new x30417_action::SetProgramNameAction(
            0, x30417_data::DataCenter::getInstance()->getLibrary().getProgram(0), "Edited"));
    }

    static bool pressKey(const juce::KeyPress& key)
    {
        // Goes through the same key mappings as a real key press, with no originating component,
        // and returns whether the key was handled.
        return menus().getCommandManager().getKeyMappings()->keyPressed(key, nullptr);
    }

    pellix_test::StartedInterface started{CZTRResource::Table::English};
};
} // namespace

TEST_F(Menus, FourMenusWithTheirItemsAndTheDeveloperItemsOnlyWithTheirMarkers)
{
    EXPECT_EQ(menus().getMenuBarNames(), juce::StringArray({"File", "Edit", "Send/Recv.", "Option"}));
    EXPECT_EQ(itemsOf(0), (std::vector<int>{1, 2, 3, 4, 0, 5, 6, 106, 0, 8})) << "the separators around 7 collapse";
    EXPECT_EQ(itemsOf(1), (std::vector<int>{9, 10, 0, 11, 12, 13, 14, 0, 107}));
    EXPECT_EQ(itemsOf(2), (std::vector<int>{15, 16, 0, 17, 18, 0, 100, 101, 102, 103, 0, 105}));
    EXPECT_EQ(itemsOf(3), (std::vector<int>{19, 0, 21, 0, 22, 0, 104}));

    // The marker files belong in the folder of the preferences file, and readMarkerFiles must run
    // before the menus take notice of them.
    const auto folder = x30417_preferences::PreferencesData::getPreferencesFile().getParentDirectory();
    ASSERT_TRUE(folder.getChildFile("DeveloperMode_30417.txt").create());
    ASSERT_TRUE(folder.getChildFile("DebugMode.txt").create());
    x30417_application::DebugModeModel::getInstance()->readMarkerFiles(folder); // as the next start does
    // With the markers read, item 7 appears with its own separator in the File menu, and item 23
    // likewise in the Option menu.
    EXPECT_EQ(itemsOf(0), (std::vector<int>{1, 2, 3, 4, 0, 5, 6, 106, 0, 7, 0, 8}));
    EXPECT_EQ(itemsOf(3), (std::vector<int>{19, 0, 21, 0, 22, 0, 23, 0, 104}));

    auto fileMenu = menus().getMenuForIndex(0, {});
    juce::PopupMenu::MenuItemIterator it(fileMenu);
    ASSERT_TRUE(it.next());
    EXPECT_EQ(it.getItem().text, "New");
    EXPECT_EQ(it.getItem().commandManager, &menus().getCommandManager()) << "shows the command's shortcut";
    EXPECT_EQ(menus().getCommandManager().getKeyMappings()->getKeyPressesAssignedToCommand(1)[0].getTextDescription(),
              "ctrl + N");
}

TEST_F(Menus, TheTickedSendRecvItemsFlipTheirSettingsWhichAreNotStoredUntilThen)
{
    auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    const auto isTicked = [](int id)
    {
        auto menu = menus().getMenuForIndex(2, {});
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem().isTicked;
        ADD_FAILURE() << "no item " << id;
        return false;
    };
    // Each command is paired with the preference key it flips.
    const std::pair<int, const char*> ticked[] = {{midiBackUpBeforeSending, "BackupBeforeSending"},
                                                  {midiVerifyAfterSending, "VerifyAfterSending"}};
    for (const auto& [id, key] : ticked)
    {
        // The fallback is true, yet the item is unticked: a stored false would fail the first
        // check and a stored true the second. The key is therefore missing, and the menu treats
        // that as off.
        EXPECT_TRUE(preferences.getBool(key, true)) << key << " is not stored at start-up";
        EXPECT_FALSE(isTicked(id)) << key;
        // The second argument asks for a synchronous call, so the setting can be read straight
        // away without draining the queue.
        ASSERT_TRUE(menus().getCommandManager().invokeDirectly(id, false));
        // The fallback is the opposite of the expected value here and after the second flip, so a
        // missing key cannot pass for a stored one.
        EXPECT_TRUE(preferences.getBool(key, false)) << key;
        EXPECT_TRUE(isTicked(id)) << key;
        ASSERT_TRUE(menus().getCommandManager().invokeDirectly(id, false));
        EXPECT_FALSE(preferences.getBool(key, true)) << key;
        EXPECT_FALSE(isTicked(id)) << key;
    }
}

TEST_F(Menus, CommandsFollowTheSelectionTheUndoHistoryAndDialogs)
{
    struct Case
    {
        std::vector<int> selection;
        std::vector<int> disabled;
    };
    // One selected slot leaves just undo and redo off, as there is no history yet. Two slots also
    // switch off 5, 6, 11, 12 and 13, and an empty selection adds 14, 17 and 18.
    const Case cases[] = {
        {{3}, {9, 10}},
        {{2, 4}, {5, 6, 9, 10, 11, 12, 13}},
        {{}, {5, 6, 9, 10, 11, 12, 13, 14, 17, 18}},
    };
    for (const auto& testCase : cases)
    {
        ui::SelectedProgramStatus::getInstance()->setSelectedSlots(testCase.selection);
        for (const auto& [id, enabled] : enabledCommands())
        {
            // An id absent from the list must be enabled, so the check works both ways and a
            // command that is off without being listed fails.
            const bool expected =
                std::find(testCase.disabled.begin(), testCase.disabled.end(), id) == testCase.disabled.end();
            EXPECT_EQ(enabled, expected) << "command " << id << " with " << testCase.selection.size() << " selected";
        }
    }

    // Comes after the loop because its cases expect undo to be disabled. One edit with nothing
    // undone enables undo but not redo.
    edit();
    EXPECT_TRUE(enabledCommands()[editUndo]);
    EXPECT_FALSE(enabledCommands()[editRedo]);

    ui::ModalDialogScope dialog;
    for (const auto& [id, enabled] : enabledCommands())
        EXPECT_FALSE(enabled) << "command " << id << " during a dialog";
}

TEST_F(Menus, ShortcutsReachTheirCommandsExceptDuringADialog)
{
    // commandModifier is Ctrl on Windows and Linux and Command on macOS, so the table follows the
    // platform.
    constexpr int ctrl = juce::ModifierKeys::commandModifier;
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    const std::pair<juce::KeyPress, int> shortcuts[] = {
        {{'n', ctrl, 0}, 1},  {{'o', ctrl, 0}, 2},  {{'s', ctrl, 0}, 3},          {{'s', ctrl | shift, 0}, 4},
        {{'q', ctrl, 0}, 8},  {{'z', ctrl, 0}, 9},  {{'z', ctrl | shift, 0}, 10}, {{'x', ctrl, 0}, 11},
        {{'c', ctrl, 0}, 12}, {{'v', ctrl, 0}, 13}, {{'k', ctrl, 0}, 14},         {{'l', ctrl, 0}, 15},
        {{'t', ctrl, 0}, 16}, {{',', ctrl, 0}, 19},
    };
    // Looks the keys up without invoking anything, so commands such as New or Quit are not carried
    // out here.
    auto& mappings = *menus().getCommandManager().getKeyMappings();
    for (const auto& [key, command] : shortcuts)
        EXPECT_EQ(mappings.findCommandForKeyPress(key), command) << key.getTextDescription();

    const auto name = [] { return x30417_data::DataCenter::getInstance()->getLibrary().getProgram(0).getName(); };
    // The edit comes before the dialog, so that there is something to undo and an unchanged name
    // really means the key was ignored.
    edit();
    {
        ui::ModalDialogScope dialog;
        pressKey({'z', ctrl, 0});
        pellix_test::drainMessageQueue();
        EXPECT_EQ(name(), "Edited") << "Ctrl+Z does nothing during a dialog";
    }
    // Lets the end of the dialog take effect before the same key is pressed again; this time it
    // must be handled and undo the rename.
    pellix_test::drainMessageQueue();
    EXPECT_TRUE(pressKey({'z', ctrl, 0}));
    pellix_test::drainMessageQueue();
    EXPECT_NE(name(), "Edited");
}
