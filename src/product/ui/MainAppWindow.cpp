#include "product/ui/MainAppWindow.h"

#include "components/MainComponent.h"
#include "platform/CZTRResource.h"
#include "product/menu/ApplicationMenuManager.h"
#include "product/ui/TooltipWindowManager.h"
#include "resources/Pictures.h"

namespace
{
constexpr int menuBarPixels = 20;
} // namespace

MainAppWindow::MainAppWindow()
    : juce::DocumentWindow(juce::JUCEApplication::getInstance() != nullptr
                               ? juce::JUCEApplication::getInstance()->getApplicationName()
                               : juce::String("Pellix T9 Librarian"),
                           juce::Colour(0xff111111), juce::DocumentWindow::allButtons, true)
{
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
    centreWithSize(getWidth(), getHeight());
    updateTitle();
    setVisible(true);
    // The document window's own icon shows only in its own title bar; the
    // desktop's title bar and task bar take the peer's.
    const auto icon =
        juce::ImageCache::getFromMemory(resources::windowIcon, static_cast<int>(resources::windowIconSize));
    setIcon(icon);
    if (auto* peer = getPeer())
        peer->setIcon(icon.rescaled(128, 128)); // the desktop gets the pixels as a property: keep it small
    x30417_ui::TooltipWindowManager::getInstance()->createTooltipWindow();
    application::DataEditStatus::getInstance()->addListener(this);
    application::LastSavedFileStatus::getInstance()->addListener(this);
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

MainAppWindow::~MainAppWindow()
{
    if (auto* status = application::LastSavedFileStatus::getInstanceWithoutCreating())
        status->removeListener(this);
    if (auto* status = application::DataEditStatus::getInstanceWithoutCreating())
        status->removeListener(this);
    if (auto* menus = x30417_menu::ApplicationMenuManager::getInstanceWithoutCreating())
        removeKeyListener(menus->getCommandManager().getKeyMappings());
    if (auto* tooltips = x30417_ui::TooltipWindowManager::getInstanceWithoutCreating())
        tooltips->deleteTooltipWindow();
    setMenuBar(nullptr);
}

void MainAppWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}
