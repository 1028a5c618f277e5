/*
 * Drives the real main window, its header and its program list through the application's
 * singletons and checks what they show after a change. A typical test opens the window through its
 * manager, alters shared state such as the selection, the edit status or the preferences, and lets
 * queued messages run before it looks. Pointers and references taken from the window hold until
 * closeWindow, so they are fetched again after a reopening. The bounds test needs no window, as it
 * passes made-up displays to a static function, and the picture test paints a header straight into
 * an image.
 */
#include "StartedInterface.h"
#include "TestSupport.h"
#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "components/HeaderComponent.h"
#include "components/MainComponent.h"
#include "components/PreferencesEditComponent.h"
#include "product/data/DataCenter.h"
#include "product/menu/ApplicationMenuManager.h"
#include "product/preferences/PreferencesData.h"
#include "product/preferences/PreferencesDataUpdater.h"
#include "product/ui/MainWindowManager.h"
#include "product/ui/TooltipWindowManager.h"
#include "resources/Pictures.h"
#include "ui/FontLibrary.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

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
    // No file has a path and nothing has been edited yet, so the title ends in Untitled without an
    // asterisk.
    EXPECT_EQ(window->getName(), "Pellix T9 Librarian - Untitled");
    // 530 for the content and 20 for the menu bar make a window 550 high, the least height the
    // font size test below expects.
    EXPECT_EQ(window->getContentComponent()->getWidth(), 940);
    EXPECT_EQ(window->getContentComponent()->getHeight(), 530);
    ASSERT_NE(window->getMenuBarComponent(), nullptr);
    EXPECT_EQ(window->getMenuBarComponent()->getHeight(), 20);

    // Opening again while a window exists must keep that window; comparing the pointers would
    // reveal a replacement.
    manager->openWindow();
    EXPECT_EQ(manager->getWindow(), window);
    pellix_test::drainMessageQueue();

    manager->closeWindow();
    EXPECT_EQ(manager->getWindow(), nullptr);
    EXPECT_EQ(x30417_ui::TooltipWindowManager::getInstance()->getTooltipWindow(), nullptr) << "goes with the window";
    // Counts whatever is still on the desktop, so a helper window left behind by the closing would
    // show here too.
    EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), 0);
}

// The framework's tooltip window polls the pointer for as long as it exists:
// it exists while the pointer is over the main window (the refresh button has
// a tooltip) or while a dialog shows (the framework's file browser has some).
TEST_F(MainWindow, HasATooltipWindowOnlyWhileThePointerIsOverItOrADialogShows)
{
    auto* manager = x30417_ui::MainWindowManager::getInstance();
    manager->openWindow();
    auto& window = *manager->getWindow();
    // Away from the display's own pointer, which would otherwise enter the
    // window whenever the display gets to it: only this test's events move it.
    window.setTopLeftPosition(juce::Desktop::getMousePosition() + juce::Point<int>(40, 40));
    pellix_test::drainMessageQueue();
    auto* peer = window.getPeer();
    ASSERT_NE(peer, nullptr);
    // Positions are relative to the peer's top left corner, so negative values lie outside the
    // window. No modifier or button is held, which makes each call a plain move.
    const auto pointerAt = [peer](float x, float y)
    {
        peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, {x, y}, juce::ModifierKeys(),
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
    };
    // Asks the manager afresh on each call, because the tooltip window is created and destroyed as
    // the pointer moves and a kept pointer could dangle.
    const auto tooltipWindow = [] { return x30417_ui::TooltipWindowManager::getInstance()->getTooltipWindow(); };

    pointerAt(-30.0f, -30.0f);
    EXPECT_EQ(tooltipWindow(), nullptr) << "the pointer is elsewhere";
    // y = 5 falls within the menu bar, which is 20 high; the next two positions are below it, in
    // the content.
    pointerAt(20.0f, 5.0f);
    EXPECT_NE(tooltipWindow(), nullptr) << "over the menu bar";
    auto* first = tooltipWindow();
    pointerAt(100.0f, 300.0f);
    pointerAt(600.0f, 200.0f);
    EXPECT_EQ(tooltipWindow(), first) << "the same one while the pointer moves between the window's parts";
    pointerAt(static_cast<float>(window.getWidth() + 30), 100.0f);
    EXPECT_EQ(tooltipWindow(), nullptr) << "the pointer has left the window";

    // The pointer is still outside the window here, so the dialog state alone can account for a
    // tooltip window. The queue is drained after each change so that the reaction has happened
    // before the check.
    ui::ModalDialogState::getInstance()->setShowing(true);
    pellix_test::drainMessageQueue();
    EXPECT_NE(tooltipWindow(), nullptr) << "a dialog shows";
    ui::ModalDialogState::getInstance()->setShowing(false);
    pellix_test::drainMessageQueue();
    EXPECT_EQ(tooltipWindow(), nullptr) << "the dialog has gone";

    // Brings the tooltip window back before closing; without it, the last check would pass even if
    // closing left the tooltip window alone.
    pointerAt(100.0f, 300.0f);
    ASSERT_NE(tooltipWindow(), nullptr);
    manager->closeWindow();
    EXPECT_EQ(tooltipWindow(), nullptr) << "goes with the window";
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

    // The parent folder carries the library extension as well, so a title built from the wrong
    // part of the path would be caught. The path is merely set; no file is written.
    file.setPath(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("a folder.plxlib")
                     .getChildFile("live set.plxlib")
                     .getFullPathName());
    // A new path and a cleared edit mark together give the state after a save, and one drain
    // covers both.
    edits.clearEdited();
    pellix_test::drainMessageQueue();
    EXPECT_EQ(window.getName(), "Pellix T9 Librarian - live set.plxlib") << "the folder never shows";

    edits.setEdited();
    pellix_test::drainMessageQueue();
    EXPECT_EQ(window.getName(), "Pellix T9 Librarian - live set.plxlib*");
    manager->closeWindow();
}

TEST_F(MainWindow, HeaderButtonsFollowTheirCommands)
{
    auto* manager = x30417_ui::MainWindowManager::getInstance();
    manager->openWindow();
    auto* content = dynamic_cast<MainComponent*>(manager->getWindow()->getContentComponent());
    ASSERT_NE(content, nullptr);
    auto& header = content->getHeader();
    EXPECT_EQ(header.getBounds(), juce::Rectangle<int>(0, 0, 940, 85));

    // Listed by button index with the expected command number. The same numbers, 15 to 18, appear
    // in the Send/Recv. menu checked by the menu tests.
    const std::pair<const char*, int> buttons[] = {
        {"SEND ALL", 16}, {"RECEIVE ALL", 15}, {"SEND", 18}, {"RECEIVE", 17}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(header.getButton(i).getButtonText(), buttons[i].first);
        EXPECT_EQ(header.getButton(i).getCommandID(), buttons[i].second);
        EXPECT_TRUE(header.getButton(i).isEnabled()) << buttons[i].first;
    }
    // The right edge is at 833 + 95 = 928, which leaves 12 pixels to the edge of the 940 wide
    // header.
    EXPECT_EQ(header.getButton(1).getBounds(), juce::Rectangle<int>(833, 16, 95, 29));

    // With nothing selected the two single transfers go off, while SEND ALL does not depend on the
    // selection. The change reaches the buttons through the message queue, hence the drain.
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({});
    pellix_test::drainMessageQueue();
    EXPECT_TRUE(header.getButton(0).isEnabled());
    EXPECT_FALSE(header.getButton(2).isEnabled()) << "SEND needs a selected slot";
    EXPECT_FALSE(header.getButton(3).isEnabled());
    {
        // The scope marks a dialog as showing until the closing brace. SEND ALL is the button to
        // watch, since it was still enabled just above and so the dialog must be what disables it.
        ui::ModalDialogScope dialog;
        pellix_test::drainMessageQueue();
        EXPECT_FALSE(header.getButton(0).isEnabled()) << "nothing during a dialog";
    }
    manager->closeWindow();
}

TEST(MainWindowBounds, AStoredPositionIsUsedOnlyWhereTheTitleBarCanBeReached)
{
    using Area = juce::Rectangle<int>;
    const juce::Array<Area> oneDisplay{Area(0, 0, 1280, 1024)};
    // The second display continues to the right of the first, covering x from 1280 up to 3199.
    const juce::Array<Area> twoDisplays{Area(0, 0, 1280, 1024), Area(1280, 0, 1920, 1080)};
    struct Case
    {
        int x, y;
        const juce::Array<Area>* displays;
        bool used;
    };
    // (2000, 300) is accepted once the second display exists. (1250, 300) would leave 30 pixels of
    // width on the display and (100, 1020) 4 pixels of height, and both are refused. A corner just
    // off the top or left, as in (-5, 100), is refused too, while (0, 0) still counts.
    const Case cases[] = {
        {100, 50, &oneDisplay, true},    {-5, 100, &oneDisplay, false},   {100, -1, &oneDisplay, false},
        {2000, 300, &oneDisplay, false}, {2000, 300, &twoDisplays, true}, {1250, 300, &oneDisplay, false},
        {100, 1020, &oneDisplay, false}, {0, 0, &oneDisplay, true},
    };
    for (const auto& c : cases)
    {
        const auto bounds = MainAppWindow::boundsForStoredPosition(c.x, c.y, *c.displays);
        EXPECT_EQ(bounds.has_value(), c.used) << c.x << ", " << c.y;
        // The result is empty for a refused position, so it is dereferenced only when it holds
        // bounds; an accepted position comes back unchanged with a size of 940 by 485.
        if (bounds)
        {
            EXPECT_EQ(*bounds, Area(c.x, c.y, 940, 485));
        }
    }
}

TEST_F(MainWindow, OpensCentredTheFirstTimeAndWhereItWasAfterwards)
{
    // Declared first so that it is destroyed last: the temporary folder must outlive the
    // preferences read and written below.
    const pellix_test::ScopedApplicationDataFolder freshPreferences;
    auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    auto* manager = x30417_ui::MainWindowManager::getInstance();
    // The user area leaves out task bars and the like, so the centre can differ from that of the
    // whole display.
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    manager->openWindow();
    auto bounds = manager->getWindow()->getBounds();
    EXPECT_EQ(bounds.getCentre(), screen.getCentre()) << "first run: centred";
    EXPECT_EQ(manager->getWindow()->getContentComponent()->getHeight(), 530);
    manager->getWindow()->setTopLeftPosition(120, 60);
    // Closing is what stores the position. The fallback of -1 in the reads below would expose a
    // key that was not written.
    manager->closeWindow();
    EXPECT_EQ(preferences.getInt("MainWindowPositionX", -1), 120);
    EXPECT_EQ(preferences.getInt("MainWindowPositionY", -1), 60);

    manager->openWindow();
    // A stored position brings the 485 height of boundsForStoredPosition with it, unlike the
    // centred first opening, whose content alone is 530 high.
    EXPECT_EQ(manager->getWindow()->getBounds(), juce::Rectangle<int>(120, 60, 940, 485));
    manager->closeWindow();

    // Written after closeWindow, because closing stores the window's own position and would
    // overwrite these values.
    preferences.setInt("MainWindowPositionX", -5);
    preferences.setInt("MainWindowPositionY", 100);
    manager->openWindow();
    EXPECT_EQ(manager->getWindow()->getBounds().getCentre(), screen.getCentre()) << "(-5, 100) counts as missing";
    manager->closeWindow();

    preferences.setInt("MainWindowPositionX", 5000);
    preferences.setInt("MainWindowPositionY", 100);
    manager->openWindow();
    EXPECT_EQ(manager->getWindow()->getBounds().getCentre(), screen.getCentre()) << "a display that is gone";
    manager->closeWindow();
    juce::DeletedAtShutdown::deleteAll(); // the preferences save themselves while their folder exists
}

// Applies each row height from the preferences dialog in turn and measures the live window, so a
// new entry in rowHeights is covered without touching the test.
TEST(MainWindowRows, EveryFontSizeShowsAllFourteenRowsWithTheFixedTextsWholeAndOffersNoMaximise)
{
    const pellix_test::StartedInterface started{CZTRResource::Table::English};
    auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    auto* manager = x30417_ui::MainWindowManager::getInstance();
    manager->openWindow();
    auto& window = *manager->getWindow();
    EXPECT_EQ(window.getDesktopWindowStyleFlags() & juce::ComponentPeer::windowHasMaximiseButton, 0)
        << "the layout has one size";
    auto& main = *dynamic_cast<MainComponent*>(window.getContentComponent());
    auto& table = main.getProgramPane().getRightPane().getProgramList().getTable();
    auto& library = x30417_data::DataCenter::getInstance()->getLibrary();
    // The widest texts of the fixed columns: NOISE2, and a three-digit tempo.
    auto binary = library.getProgram(3).getBinary();
    // Edits a copy of the program's bytes and hands it back through setBinary; the two assertions
    // afterwards prove that the bytes give the wide texts the measurements rely on.
    binary[x30417_data::ProgramData::vco2Offset] = 5;
    binary[x30417_data::ProgramData::repeatOffset] = 1;
    binary[x30417_data::ProgramData::tempoOffset] = 0xC0;
    binary[x30417_data::ProgramData::tempoOffset + 1] = 0x3F;
    library.getProgram(3).setBinary(juce::MemoryBlock(binary.data(), binary.size()));
    ASSERT_EQ(library.getProgram(3).getVco2Text(), "NOISE2");
    ASSERT_EQ(library.getProgram(3).getRepeatText().length(), 7) << library.getProgram(3).getRepeatText();

    // Fonts and texts share one order, matching header columns 3 to 6, which is why the loop below
    // adds 3 to its index.
    const char* const fixedFonts[] = {"ProgramListVco1", "ProgramListVco2", "ProgramListScale", "ProgramListRepeat"};
    const juce::String fixedTexts[] = {library.getProgram(3).getVco1Text(), "NOISE2", "32",
                                       library.getProgram(3).getRepeatText()};
    for (const int rowHeight : PreferencesEditComponent::rowHeights)
    {
        preferences.setInt("ProgramListHeight", rowHeight);
        x30417_preferences::PreferencesDataUpdater().updateFontSize(); // as OK in the preferences applies it
        pellix_test::drainMessageQueue();
        // The window grows with the rows but not below 550: if heightForRows gave 500, the
        // expected height would still be 550.
        EXPECT_EQ(window.getHeight(), std::max(550, MainAppWindow::heightForRows(rowHeight))) << rowHeight;
        EXPECT_GE(table.getViewport()->getViewHeight(), 14 * rowHeight) << "all 14 rows at " << rowHeight;
        int total = 0;
        // Column ids start at 1, and all seven widths must fit in the table's width together.
        for (int id = 1; id <= 7; ++id)
            total += table.getHeader().getColumnWidth(id);
        EXPECT_LE(total, table.getWidth()) << "no column off the list at " << rowHeight;
        // For column = 1 this measures NOISE2 in the ProgramListVco2 font against header column 4,
        // with 10 pixels to spare.
        for (int column = 0; column < 4; ++column)
        {
            const auto font = ui::FontLibrary::getInstance()->getFont(fixedFonts[column]);
            EXPECT_LE(font.getStringWidthFloat(fixedTexts[column]) + 10.0f,
                      static_cast<float>(table.getHeader().getColumnWidth(column + 3)))
                << fixedTexts[column] << " at " << rowHeight;
        }
    }
    manager->closeWindow();
}

TEST(HeaderPictures, AScaledDisplayGetsThePicturesDrawnAtTwiceTheSize)
{
    const pellix_test::StartedInterface started{CZTRResource::Table::English};
    HeaderComponent header(x30417_menu::ApplicationMenuManager::getInstance()->getCommandManager());
    // Paints the header and its children as on a display of the given scale: at 2 the image is
    // 1880 by 170, while the header still draws in its own 940 by 85 units.
    const auto render = [&header](float scale)
    {
        juce::Image image(juce::Image::ARGB, juce::roundToInt(940 * scale), juce::roundToInt(85 * scale), true);
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(scale));
        header.paintEntireComponent(g, false);
        return image;
    };
    // What the header's own painting gives with each picture, over its background.
    const auto expected = [](const unsigned char* png, size_t size, float scale)
    {
        const auto banner = juce::ImageFileFormat::loadFrom(png, size);
        juce::Image image(juce::Image::ARGB, juce::roundToInt(940 * scale), juce::roundToInt(85 * scale), true);
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(scale));
        g.fillAll(juce::Colour(0xff0a0a0a));
        // drawImage takes its opacity from the current colour's alpha, here 174 of 255 or about 68
        // percent, so the dark background shows through. The black itself does not tint the
        // picture.
        g.setColour(juce::Colours::black.withAlpha(static_cast<juce::uint8>(0xae)));
        // The whole source is stretched over the same 940 by 85 area, whatever the picture's own
        // size, so both pictures can be compared at either scale.
        g.drawImage(banner, 0, 0, 940, 85, 0, 0, banner.getWidth(), banner.getHeight());
        return image;
    };
    // The logo, left of the transfer buttons.
    const auto logoMatches = [](const juce::Image& a, const juce::Image& b, int scale)
    {
        // Compares pixel by pixel with no tolerance over 300 by 85 units, which is 600 by 170
        // pixels at scale 2. The buttons must stay out of it, since the expected image has none.
        for (int y = 0; y < 85 * scale; ++y)
            for (int x = 0; x < 300 * scale; ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE(logoMatches(render(1.0f), expected(resources::banner, resources::bannerSize, 1.0f), 1));
    EXPECT_TRUE(logoMatches(render(2.0f), expected(resources::banner2x, resources::banner2xSize, 2.0f), 2));
    // Shows that the comparison can tell the two pictures apart at scale 2; otherwise the check
    // before it would prove little.
    EXPECT_FALSE(logoMatches(render(2.0f), expected(resources::banner, resources::bannerSize, 2.0f), 2))
        << "not the small picture enlarged";
}
