/*
 * Checks the preset list, the window around it and the ways a preset gets into them. Most tests
 * fill the global preset library with installPresets, build a PresetListComponent or open the
 * window through its manager, and then act on the tree items as a user would. Selection, closing
 * and opening after an import take effect through the message queue, so the tests drain it before
 * they look. The placement test is plain geometry on rectangles, and the import test starts a
 * whole librarian instead of using the fixture.
 */
#include "ScriptedPrompts.h"
#include "StartedLibrarian.h"
#include "TestSupport.h"
#include "application/ApplicationUndoManager.h"
#include "components/PresetListComponent.h"
#include "platform/CZTRResource.h"
#include "product/application/FileAccessProcessor.h"
#include "product/application/FileOpenCommands.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "product/menu/ApplicationMenuManager.h"
#include "product/preferences/PreferencesData.h"
#include "product/ui/MainWindowManager.h"
#include "product/ui/PresetWindow.h"
#include "product/ui/WindowPlacement.h"
#include "ui/ModalDialogState.h"
#include "ui/ProgramPaneDragItem.h"
#include "ui/SelectedProgramStatus.h"

namespace
{
/** Installed presets whose NumOfProg are given; preset p's program q is named "p.q". */
void installPresets(const std::vector<int>& programCounts)
{
    // Starts from an empty library, so preset p is found at index p however often a test calls
    // this.
    auto& presets = x30417_data::DataCenter::getInstance()->getPresetLibrary();
    presets.clear();
    for (size_t p = 0; p < programCounts.size(); ++p)
    {
        x30417_data::PresetData preset;
        preset.getInformation().name = "Preset " + juce::String(static_cast<int>(p));
        preset.getInformation().dataId = "id" + juce::String(static_cast<int>(p));
        // Stored as given, even 0 or 600: reading such counts as 500 is left to the list, which is
        // what the first test looks at.
        preset.getInformation().numOfProg = programCounts[p];
        // Programs from index 3 on keep the name that a new preset gives them, so a test that
        // compares names must stay with 0 to 2.
        for (int q = 0; q < 3; ++q)
            preset.getProgram(q).setName(std::to_string(p) + "." + std::to_string(q));
        presets.addPreset(preset);
    }
}

class PresetWindowTest : public pellix_test::SingletonTest
{
protected:
    // The base class sets up first and tears down last; the preference and the window are handled
    // inside that span, so a subclass must keep this order.
    void SetUp() override
    {
        SingletonTest::SetUp();
        x30417_preferences::PreferencesData::getInstance()->setInt("ProgramListHeight", 25);
    }
    void TearDown() override
    {
        x30417_ui::PresetWindowManager::getInstance()->closeWindowNow();
        SingletonTest::TearDown();
    }
};
} // namespace

TEST_F(PresetWindowTest, ListsEveryPresetWithItsProgramsInUse)
{
    installPresets({0, 14, 600});
    PresetListComponent list;
    auto& root = *list.getTree().getRootItem();
    ASSERT_EQ(root.getNumSubItems(), 3);
    EXPECT_FALSE(root.getSubItem(1)->isOpen());
    EXPECT_EQ(root.getSubItem(1)->getNumSubItems(), 0) << "program items are made when a preset opens";
    EXPECT_TRUE(root.getSubItem(1)->mightContainSubItems()) << "so it still shows that it can open";
    for (int preset = 0; preset < 3; ++preset)
        root.getSubItem(preset)->setOpen(true);
    EXPECT_EQ(root.getSubItem(0)->getNumSubItems(), 500) << "0 counts as all";
    EXPECT_EQ(root.getSubItem(1)->getNumSubItems(), 14);
    EXPECT_EQ(root.getSubItem(2)->getNumSubItems(), 500) << "more than 500 counts as all";
    root.getSubItem(1)->setOpen(false);
    root.getSubItem(1)->setOpen(true);
    EXPECT_EQ(root.getSubItem(1)->getNumSubItems(), 14) << "opened again, not made twice";
    EXPECT_EQ(root.getSubItem(1)->getUniqueName(), "id1");
    // A preset is identified by its dataId, a program by the two indices from 0: preset 1, program
    // 13, the last of 14.
    EXPECT_EQ(root.getSubItem(1)->getSubItem(13)->getUniqueName(), "Preset:1-13");
    EXPECT_EQ(root.getSubItem(1)->getItemHeight(), 25);

    // A change of the presets rebuilds the tree.
    installPresets({3});
    // Called directly, as the library would call a listener, so the rebuild has happened before
    // the next line.
    list.presetDataChanged();
    // Asked for again instead of using root, since a rebuild need not keep the old items alive.
    ASSERT_EQ(list.getTree().getRootItem()->getNumSubItems(), 1);
    list.getTree().getRootItem()->getSubItem(0)->setOpen(true);
    EXPECT_EQ(list.getTree().getRootItem()->getSubItem(0)->getNumSubItems(), 3);
}

TEST_F(PresetWindowTest, ASelectedProgramIsAuditionedAndDragsByItsWholeCode)
{
    // Seventy presets make index 66 valid. Its program 1 has the code 66 * 1024 + 1 = 67585, which
    // no longer fits in 16 bits: cut to them it would be 2049, program 1 of preset 2. Indices
    // below 64 would not show the difference.
    std::vector<int> counts(70, 14);
    installPresets(counts);
    PresetListComponent list;
    auto& root = *list.getTree().getRootItem();
    // A library slot is selected beforehand so that there is something for the preset selection to
    // clear.
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({4});

    // The program items exist from here on; before the preset opens, getSubItem would give null.
    root.getSubItem(66)->setOpen(true);
    // The second argument tells whether other items are deselected first. Program 2 therefore
    // starts a new selection and program 1 joins it, which makes 1 the program selected last and
    // so the one auditioned.
    root.getSubItem(66)->getSubItem(2)->setSelected(true, true);
    root.getSubItem(66)->getSubItem(1)->setSelected(true, false);
    pellix_test::drainMessageQueue();
    auto& current = *x30417_data::CurrentProgramData::getInstance();
    EXPECT_EQ(current.getMode(), x30417_data::CurrentProgramData::Mode::PresetProgram);
    EXPECT_EQ(current.getPresetIndex(), 66);
    EXPECT_EQ(current.getProgramIndex(), 1);
    EXPECT_TRUE(ui::SelectedProgramStatus::getInstance()->getSelectedSlots().empty()) << "the list lets go";

    // The description is asked of one item but covers the whole selection, sorted by position in
    // the tree although program 2 was selected first.
    const ui::PresetDataDragItem dragged(root.getSubItem(66)->getSubItem(1)->getDragSourceDescription());
    EXPECT_EQ(dragged.getCodes(), (std::vector<int>{66 * 1024 + 1, 66 * 1024 + 2})) << "in tree order, no 16-bit cut";
}

TEST_F(PresetWindowTest, ARightClickedProgramCopiesToAChosenSlotAsOneUndoStep)
{
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
    installPresets({14});
    PresetListComponent list;
    auto& preset = *list.getTree().getRootItem()->getSubItem(0);
    preset.setOpen(true);
    preset.getSubItem(1)->setSelected(true, true);
    preset.getSubItem(2)->setSelected(true, false);
    auto& library = x30417_data::DataCenter::getInstance()->getLibrary();
    // The name serves twice: the menu must show it beside A3, and the undo must bring it back.
    library.getProgram(2).setName("Kept");

    auto* program = dynamic_cast<PresetDataItem*>(preset.getSubItem(2));
    ASSERT_NE(program, nullptr);
    auto menu = program->makeProgramMenu();
    // The iterator walks the menu in place, so menu has to be a variable that lives as long as top
    // is in use.
    juce::PopupMenu::MenuItemIterator top(menu);
    ASSERT_TRUE(top.next());
    EXPECT_EQ(top.getItem().text, "Copy to Slot");
    ASSERT_NE(top.getItem().subMenu, nullptr);
    std::vector<juce::PopupMenu::Item> slots;
    // The items are copied out because their actions are run below, after this iterator has gone.
    for (juce::PopupMenu::MenuItemIterator it(*top.getItem().subMenu); it.next();)
        slots.push_back(it.getItem());
    ASSERT_EQ(slots.size(), 14u);
    EXPECT_EQ(slots[2].text, "A3  Kept") << "each slot with the name it holds";
    EXPECT_EQ(slots[13].text.substring(0, 2), "B7");

    // Both selected programs land from A3 down, as a drop on A3 does, and leave as one step.
    auto& undo = *application::ApplicationUndoManager::getInstance();
    // With an empty history, a canUndo of false after one undo proves that both programs were
    // copied in a single step.
    undo.clearUndoHistory();
    // Runs the A3 entry's action as a click would. The selected programs 1 and 2 go to slots 2 and
    // 3, and those slots become the selection.
    slots[2].action();
    EXPECT_EQ(library.getProgram(2).getName(), "0.1");
    EXPECT_EQ(library.getProgram(3).getName(), "0.2");
    EXPECT_EQ(ui::SelectedProgramStatus::getInstance()->getSelectedSlots(), (std::vector<int>{2, 3}));
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(library.getProgram(2).getName(), "Kept");
    EXPECT_FALSE(undo.canUndo());

    // While a dialog shows nothing is copied.
    ui::ModalDialogScope dialog;
    auto quietMenu = program->makeProgramMenu();
    juce::PopupMenu::MenuItemIterator quiet(quietMenu);
    ASSERT_TRUE(quiet.next());
    EXPECT_FALSE(quiet.getItem().isEnabled);
    // This entry was made before the dialog showed and is not greyed out, so the action has to
    // check for a dialog itself when it runs.
    slots[5].action();
    EXPECT_NE(library.getProgram(5).getName(), "0.1");
}

TEST_F(PresetWindowTest, OpensWhereItWasAndStaysClosedOnceClosed)
{
    installPresets({14});
    auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    auto& manager = *x30417_ui::PresetWindowManager::getInstance();
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    // An X of -1 counts as no stored place; the stored Y of 50 is then ignored as well and the
    // window is centred.
    preferences.setInt("PresetWindowPositionX", -1);
    preferences.setInt("PresetWindowPositionY", 50);
    manager.openWindow();
    ASSERT_NE(manager.getWindow(), nullptr);
    EXPECT_EQ(manager.getWindow()->getBounds().getCentre(), screen.getCentre()) << "no main window to go beside";
    EXPECT_EQ(manager.getWindow()->getName(), "Presets");
    EXPECT_TRUE(preferences.getBool("ShowPresetWindow", false));
    manager.getWindow()->setBounds(30, 40, 300, 600);

    // Closing stores the bounds set above and turns ShowPresetWindow off; the window object itself
    // lives on until the queue runs.
    manager.getWindow()->closeButtonPressed();
    EXPECT_NE(manager.getWindow(), nullptr) << "deleted after the click has returned";
    pellix_test::drainMessageQueue();
    EXPECT_EQ(manager.getWindow(), nullptr);
    EXPECT_FALSE(preferences.getBool("ShowPresetWindow", true));
    EXPECT_EQ(preferences.getInt("PresetWindowWidth", 0), 300);

    manager.openWindow();
    EXPECT_EQ(manager.getWindow()->getBounds(), juce::Rectangle<int>(30, 40, 300, 600));
}

TEST(PresetWindowPlacement, BesideTheMainWindowWithoutCoveringIt)
{
    using Box = juce::Rectangle<int>;
    const Box hd(0, 0, 1920, 1040);
    const Box small(0, 0, 1280, 720);
    const Box secondToTheRight(1920, 0, 1280, 1000);
    struct Case
    {
        const char* what;
        Box main;
        juce::Array<Box> displays;
        Box expected;
    };
    // The wanted size is 250 by 500 with a gap of 8. In the first case the main window ends at 490
    // + 940 = 1430, so the list goes to 1438. In the second, 1848 + 250 passes 1920, so it goes
    // left to 900 - 8 - 250 = 642. In the third both sides have 162 pixels, as 1280 - 1118 and 170
    // - 8 are equal, and the right side wins the tie. In the fourth 32 pixels are left, too few,
    // so it overlaps at 1280 - 250 = 1030.
    const Case cases[] = {
        {"centred on a wide display: to its right", {490, 277, 940, 485}, {hd}, {1438, 277, 250, 500}},
        {"no room on the right: to its left", {900, 100, 940, 485}, {hd}, {642, 100, 250, 500}},
        {"room on neither side for all of it: narrowed on the wider side",
         {170, 100, 940, 485},
         {small},
         {1118, 100, 162, 500}},
        {"no room at all: against the right edge", {0, 0, 1240, 485}, {small}, {1030, 0, 250, 500}},
        {"low on the display: lifted to fit", {490, 800, 940, 200}, {hd}, {1438, 540, 250, 500}},
        {"a display lower than the window: as high as it",
         {0, 0, 600, 300},
         {Box(0, 0, 1024, 400)},
         {608, 0, 250, 400}},
        {"on the second display: beside it there",
         {2000, 100, 940, 485},
         {hd, secondToTheRight},
         {2948, 100, 250, 500}},
    };
    for (const auto& c : cases)
    {
        // 100 is the least width the list may be narrowed to before it gives up staying clear of
        // the main window.
        const auto placed = x30417_ui::placeBesideMainWindow(c.main, 250, 500, 100, c.displays);
        EXPECT_EQ(placed, c.expected) << c.what << ": " << placed.toString();
        // In each case the main window lies on the last display of the list; a new case must keep
        // to that, or this check would measure the wrong display.
        const auto display = c.displays.getLast();
        const auto roomBeside =
            c.main.getRight() + 8 + 100 <= display.getRight() || c.main.getX() - 8 - 100 >= display.getX();
        // An overlap is accepted just where neither side offers the gap plus the least width.
        EXPECT_TRUE(! roomBeside || ! placed.intersects(c.main)) << c.what;
    }

    // A main window centred where it has no place of its own makes room.
    EXPECT_EQ(x30417_ui::makeRoomBeside({170, 100, 940, 485}, 250, {small}), Box(41, 100, 940, 485));
    // The 41 above centres main window, gap and list as one block: 1280 - 940 - 8 - 250 leaves 82,
    // half of it on either side. Here the list would end at 1438 + 250 = 1688 of 1920, so the main
    // window stays put.
    EXPECT_EQ(x30417_ui::makeRoomBeside({490, 277, 940, 485}, 250, {hd}), Box(490, 277, 940, 485));
    // 1240 + 8 + 250 is more than 1280, so moving cannot help and the bounds come back unchanged.
    EXPECT_EQ(x30417_ui::makeRoomBeside({0, 0, 1240, 485}, 250, {small}), Box(0, 0, 1240, 485))
        << "never off the display";
}

TEST_F(PresetWindowTest, WithoutAStoredPlaceItOpensBesideTheMainWindowAndTheMenuBringsItBack)
{
    installPresets({14});
    auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    preferences.setInt("PresetWindowPositionX", -1);
    // The main window must be open before the preset window, whose place is worked out from it.
    x30417_ui::MainWindowManager::getInstance()->openWindow();
    auto& manager = *x30417_ui::PresetWindowManager::getInstance();
    auto& commands = x30417_menu::ApplicationMenuManager::getInstance()->getCommandManager();

    manager.openWindow();
    ASSERT_NE(manager.getWindow(), nullptr);
    const auto main = x30417_ui::MainWindowManager::getInstance()->getWindow()->getBounds();
    EXPECT_FALSE(manager.getWindow()->getBounds().intersects(main)) << manager.getWindow()->getBounds().toString();
    EXPECT_EQ(manager.getWindow()->getY(), main.getY());

    // The false makes the command run at once instead of being posted; the drain that follows is
    // for the window, which is deleted later.
    ASSERT_TRUE(commands.invokeDirectly(x30417_menu::optionShowPresetWindow, false));
    pellix_test::drainMessageQueue();
    EXPECT_EQ(manager.getWindow(), nullptr) << "the ticked item closes it";
    EXPECT_FALSE(preferences.getBool("ShowPresetWindow", true));
    ASSERT_TRUE(commands.invokeDirectly(x30417_menu::optionShowPresetWindow, false));
    ASSERT_NE(manager.getWindow(), nullptr) << "and opens it again";
    EXPECT_TRUE(preferences.getBool("ShowPresetWindow", false));
    // The fixture closes the preset window but not this one.
    x30417_ui::MainWindowManager::getInstance()->closeWindow();
}

TEST(PresetImport, FromTheMenuOrTheBrowserTheWindowOpensOnTheNewPreset)
{
    pellix_test::ScriptedPrompts prompts;
    // The services hold a pointer to prompts and the librarian is started with them, so the three
    // are declared in this order and go in reverse.
    x30417_application::ApplicationServices services;
    services.prompts = &prompts;
    pellix_test::StartedLibrarian librarian(services);
    const pellix_test::TemporaryFolder folder;
    const auto file = folder / "Mine.plxpreset";
    x30417_data::PresetInformation information;
    information.dataId = "PLX-USER-7";
    information.name = "Mine";
    information.numOfProg = 14;
    ASSERT_EQ(x30417_application::FileAccessProcessor().makePreset(file.getFullPathName(), information), 0);

    auto& manager = *x30417_ui::PresetWindowManager::getInstance();
    ASSERT_EQ(manager.getWindow(), nullptr);
    const auto presetCount = [] { return x30417_data::DataCenter::getInstance()->getPresetLibrary().getPresetCount(); };
    // A started librarian may already have presets installed, so the counts below are compared
    // with this one and not with fixed numbers.
    const auto before = presetCount();

    // The browser's double-click asks first; Cancel imports nothing.
    prompts.alertAnswers = {application::Prompts::cancel};
    EXPECT_FALSE(x30417_application::importPresetAfterAsking(file.getFullPathName()));
    EXPECT_EQ(prompts.asked.back().text, "Import the preset file \"Mine.plxpreset\" into the installed presets?");
    EXPECT_EQ(presetCount(), before);
    EXPECT_EQ(manager.getWindow(), nullptr);

    // File > Import Preset File...: the chooser offers preset files.
    prompts.chosenFiles = {file};
    ASSERT_TRUE(x30417_menu::ApplicationMenuManager::getInstance()->getCommandManager().invokeDirectly(
        x30417_menu::fileImportPreset, false));
    EXPECT_EQ(prompts.asked.back().kind, pellix_test::ScriptedPrompts::Kind::openFile);
    EXPECT_EQ(prompts.asked.back().text, "*.plxpreset");
    EXPECT_EQ(presetCount(), before + 1);
    pellix_test::drainMessageQueue();
    ASSERT_NE(manager.getWindow(), nullptr) << "the window opens on the import";
    auto* list = dynamic_cast<PresetListComponent*>(manager.getWindow()->getContentComponent());
    ASSERT_NE(list, nullptr);
    auto& root = *list->getTree().getRootItem();
    ASSERT_EQ(root.getNumSubItems(), before + 1);
    // Stays -1 if no preset is open, and the assertion after the loop then stops the test before
    // the index is used.
    int opened = -1;
    for (int index = 0; index < root.getNumSubItems(); ++index)
        if (root.getSubItem(index)->isOpen())
            opened = index;
    ASSERT_GE(opened, 0);
    EXPECT_EQ(root.getSubItem(opened)->getUniqueName(), "PLX-USER-7");
    EXPECT_EQ(root.getSubItem(opened)->getNumSubItems(), 14);
    // No fixture cleans up here, so the window is closed by hand while the librarian still runs.
    manager.closeWindowNow();
}
