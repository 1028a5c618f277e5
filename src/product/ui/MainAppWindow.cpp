/*
 * Builds the main window around its content and keeps its title, height and position in step with
 * the rest of the application. Restoring the bounds fixes the height it opened with, and fitRows()
 * then grows from that height whenever the preferences ask for taller rows. Listeners on the edit
 * state, the saved file and the preferences drive later updates. The destructor stores the last
 * bounds and undoes each registration.
 */
#include "product/ui/MainAppWindow.h"

#include "components/MainComponent.h"
#include "platform/CZTRResource.h"
#include "product/menu/ApplicationMenuManager.h"
#include "product/preferences/PreferencesData.h"
#include "product/ui/DesktopWindowIcon.h"
#include "product/ui/TooltipWindowManager.h"
#include "product/ui/WindowPlacement.h"

namespace
{
// These four add up to 135 pixels that do not depend on the row height. The menu bar's share is
// also the height passed to setMenuBar(), so the two stay equal.
constexpr int menuBarPixels = 20;
constexpr int headerPixels = 85;
constexpr int listHeaderPixels = 28;
constexpr int listBottomPixels = 2;
} // namespace

int MainAppWindow::heightForRows(int rowHeight) noexcept
{
    // Rows of 25 give 135 + 350 = 485, and rows of 30 give 555. A negative row height counts as 0.
    return menuBarPixels + headerPixels + listHeaderPixels + 14 * std::max(0, rowHeight) + listBottomPixels;
}

MainAppWindow::MainAppWindow()
    : juce::DocumentWindow(
          juce::JUCEApplication::getInstance() != nullptr ? juce::JUCEApplication::getInstance()->getApplicationName()
                                                          : juce::String("Pellix T9 Librarian"),
          // No maximise: the layout is made for one size.
          juce::Colour(0xff111111), juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
    setLookAndFeel(&ownLookAndFeel);
    // The title bar is chosen before the content, so that the window is sized
    // around the content with the title bar it really has.
    setUsingNativeTitleBar(true);
    // Every command is reachable from the menu bar and the keyboard; the bar
    // comes before the content so that the window grows around both.
    auto& menus = *x30417_menu::ApplicationMenuManager::getInstance();
    setMenuBar(&menus, menuBarPixels);
    addKeyListener(menus.getCommandManager().getKeyMappings());
    setContentOwned(new MainComponent(), true);
    setResizable(false, false);
    restoreBounds();
    // Taken after restoreBounds() and before fitRows(), since it is the floor that smaller rows
    // shrink back to.
    openedHeight = getHeight();
    fitRows();
    updateTitle();
    setVisible(true);
    x30417_ui::showDesktopWindowIcon(*this);
    x30417_ui::TooltipWindowManager::getInstance()->showTooltipsOver(*this);
    // Registered last, so that a notification meets a finished window.
    application::DataEditStatus::getInstance()->addListener(this);
    application::LastSavedFileStatus::getInstance()->addListener(this);
    application::PreferencesDataChangeBroadcaster::getInstance()->addListener(this);
}

void MainAppWindow::fitRows()
{
    // Without a stored row height the 0 yields 135, and the maximum below keeps the opened height.
    const auto rowHeight = x30417_preferences::PreferencesData::getInstance()->getInt("ProgramListHeight", 0);
    const auto height = std::max(openedHeight, heightForRows(rowHeight));
    if (height == getHeight())
        return;
    // restoreBounds() pinned the limits to the stored size, so they have to move along with the
    // height. A centred window has no such limits.
    if (atStoredPosition)
        setResizeLimits(storedWidth, height, storedWidth, height);
    setSize(getWidth(), height);
}

void MainAppWindow::updateTitle()
{
    const auto& path = application::LastSavedFileStatus::getInstance()->getPath();
    const auto file = path.isEmpty() ? getLocalizedString("CommonUntitledFileName") : juce::File(path).getFileName();
    auto title = getLocalizedString("CommonApplicationName") + " - " + file;
    if (application::DataEditStatus::getInstance()->isEdited())
        title += getLocalizedString("CommonWindowTitleModified");
    setName(title);
}

void MainAppWindow::restoreBounds()
{
    const auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    const auto x = preferences.getInt("MainWindowPositionX", -1);
    const auto y = preferences.getInt("MainWindowPositionY", -1);
    // This height is used only when the window is centred; at a stored position the fixed size
    // applies.
    const auto height = preferences.getInt("MainWindowHeight", getHeight());

    if (const auto bounds = boundsForStoredPosition(x, y, x30417_ui::getDisplayAreas()))
    {
        setResizeLimits(storedWidth, storedHeight, storedWidth, storedHeight);
        setBounds(*bounds);
        // Set directly, because no callback comes when the bounds do not change.
        savedBounds = *bounds;
        atStoredPosition = true;
    }
    else
    {
        centreWithSize(getWidth(), height > 0 ? height : getHeight());
    }
}

std::optional<juce::Rectangle<int>>
MainAppWindow::boundsForStoredPosition(int x, int y, const juce::Array<juce::Rectangle<int>>& displays)
{
    // The -1 defaults of restoreBounds() end here, so a first run opens centred, and so does a
    // window stored partly off the left or top edge, such as at x = -10.
    if (x < 0 || y < 0)
        return std::nullopt;
    const juce::Rectangle<int> bounds(x, y, storedWidth, storedHeight);
    if (! x30417_ui::isTitleBarReachable(bounds, displays))
        return std::nullopt;
    return bounds;
}

void MainAppWindow::resized()
{
    juce::DocumentWindow::resized();
    savedBounds = getBounds();
}

void MainAppWindow::moved()
{
    juce::DocumentWindow::moved();
    savedBounds = getBounds();
}

MainAppWindow::~MainAppWindow()
{
    // At shutdown the shared objects may already be gone; here and below they are asked for
    // without creating them anew.
    if (auto* preferences = x30417_preferences::PreferencesData::getInstanceWithoutCreating())
    {
        preferences->setInt("MainWindowPositionX", savedBounds.getX());
        preferences->setInt("MainWindowPositionY", savedBounds.getY());
        preferences->setInt("MainWindowWidth", savedBounds.getWidth());
        preferences->setInt("MainWindowHeight", savedBounds.getHeight());
    }
    if (auto* broadcaster = application::PreferencesDataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    if (auto* status = application::LastSavedFileStatus::getInstanceWithoutCreating())
        status->removeListener(this);
    if (auto* status = application::DataEditStatus::getInstanceWithoutCreating())
        status->removeListener(this);
    if (auto* menus = x30417_menu::ApplicationMenuManager::getInstanceWithoutCreating())
        removeKeyListener(menus->getCommandManager().getKeyMappings());
    if (auto* tooltips = x30417_ui::TooltipWindowManager::getInstanceWithoutCreating())
        tooltips->stopShowingTooltipsOver(*this);
    // The menu bar and the content go while the window and its look-and-feel are still whole.
    setMenuBar(nullptr);
    clearContentComponent();
    // ownLookAndFeel is a member and is destroyed before the base class, which must not point to
    // it by then.
    setLookAndFeel(nullptr);
}

void MainAppWindow::closeButtonPressed()
{
    // Only asks the application to quit; the window is not deleted here.
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}
