/*
 * Keeps the preset window's life and place. The manager singleton owns the window, and the window
 * reports its close button back to the manager, which deletes it in a later message. Position and
 * size travel through `savedBounds`: restored in the constructor, followed by moved() and
 * resized(), stored in the destructor, so deleting the window is what saves its place.
 */
#include "product/ui/PresetWindow.h"

#include "components/PresetListComponent.h"
#include "platform/CZTRResource.h"
#include "product/application/FileOpenCommands.h"
#include "product/preferences/PreferencesData.h"
#include "product/ui/DesktopWindowIcon.h"
#include "product/ui/MainWindowManager.h"
#include "product/ui/WindowPlacement.h"

namespace x30417_ui
{
namespace
{
constexpr int minimumSide = 100;

x30417_preferences::PreferencesData& preferences() { return *x30417_preferences::PreferencesData::getInstance(); }
} // namespace

PresetWindow::PresetWindow()
    : juce::DocumentWindow(getLocalizedString("PresetWindowTitle"), juce::Colours::white,
                           juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar(true);
    setContentOwned(new PresetListComponent(), true);
    restoreBounds();
    setVisible(true);
    setResizable(true, false);
    showDesktopWindowIcon(*this);
}

PresetWindow::~PresetWindow()
{
    storeWindowBounds("PresetWindow", savedBounds);
    clearContentComponent();
}

void PresetWindow::restoreBounds()
{
    // The stored size is used even when the stored place is not: both fallbacks below take this
    // width and height and choose only a new position.
    const auto stored = readStoredWindowBounds("PresetWindow", getBounds(), minimumSide);
    const auto width = stored.getWidth(), height = stored.getHeight();
    // A place on a display that is gone counts as none, as for the main window.
    if (! isStoredPlaceUsable(stored))
    {
        // Centred, it would open behind the main window, which the start-up
        // brings to the front: it goes beside it instead.
        auto* windows = MainWindowManager::getInstanceWithoutCreating();
        auto* main = windows != nullptr ? windows->getWindow() : nullptr;
        if (main == nullptr)
        {
            centreWithSize(width, height);
            return;
        }
        // A main window that has no place of its own yet makes room.
        if (! main->openedAtStoredPosition())
            main->setBounds(makeRoomBeside(main->getBounds(), width, getDisplayAreas()));
        // The main window's bounds are read again because it may just have made room. No
        // assignment to `savedBounds` is needed here, as setBounds() reaches moved() and
        // resized().
        setBounds(placeBesideMainWindow(main->getBounds(), width, height, minimumSide, getDisplayAreas()));
        return;
    }
    setBounds(stored);
    // setBounds() calls moved() and resized() only for a real change, so this covers a stored
    // place equal to the present one.
    savedBounds = stored;
}

void PresetWindow::resized()
{
    juce::DocumentWindow::resized();
    savedBounds = getBounds();
}

void PresetWindow::moved()
{
    juce::DocumentWindow::moved();
    savedBounds = getBounds();
}

// Deletion has to wait, since this runs inside a method of the window that would be destroyed.
void PresetWindow::closeButtonPressed() { PresetWindowManager::getInstance()->requestClose(); }

PresetWindowManager::PresetWindowManager()
{
    x30417_application::setPresetImportedHandler([](const juce::String& dataId)
                                                 { PresetWindowManager::getInstance()->showPreset(dataId); });
}

PresetWindowManager::~PresetWindowManager()
{
    // The handler goes first, so that an import during shut-down can't reach for the manager
    // again.
    x30417_application::setPresetImportedHandler(nullptr);
    // A close still pending would otherwise run handleAsyncUpdate() and could write false over the
    // preference.
    cancelPendingUpdate();
    window.reset();
}

void PresetWindowManager::openWindow()
{
    if (window == nullptr)
        window = std::make_unique<PresetWindow>();
    else
        window->toFront(true);
    preferences().setBool("ShowPresetWindow", true);
}

void PresetWindowManager::showPreset(const juce::String& dataId)
{
    cancelPendingUpdate(); // a close asked for just before is overtaken
    openWindow();
    if (auto* list = dynamic_cast<PresetListComponent*>(window->getContentComponent()))
        list->showPreset(dataId);
}

void PresetWindowManager::handleAsyncUpdate()
{
    // closeWindowNow() may have come between the request and this call; the preference then keeps
    // its value.
    if (window == nullptr)
        return;
    window.reset();
    preferences().setBool("ShowPresetWindow", false);
}
} // namespace x30417_ui
