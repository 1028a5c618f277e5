/*
 * Keeps the program search in one top-level window, which the manager creates on demand and
 * deletes. The window takes its stored bounds while it is built, follows every move and resize in
 * savedBounds, and stores that value when it is destroyed. The close button only posts an
 * asynchronous update, so the window is not deleted inside its own callback.
 */
#include "product/ui/FindProgramsWindow.h"

#include "components/FindProgramsComponent.h"
#include "platform/CZTRResource.h"
#include "product/preferences/PreferencesData.h"
#include "product/ui/DesktopWindowIcon.h"
#include "product/ui/WindowPlacement.h"

namespace x30417_ui
{
namespace
{
constexpr int minimumSide = 200;

} // namespace

FindProgramsWindow::FindProgramsWindow(x30417_find::CollectionScanner& scanner, const juce::File& lookIn)
    : juce::DocumentWindow(getLocalizedString("FindProgramsWindowTitle"), juce::Colour(0xff333333),
                           juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar(true);
    setContentOwned(new FindProgramsComponent(scanner, lookIn), true);
    const auto stored = readStoredWindowBounds("FindWindow", getBounds(), minimumSide);
    // A place on a display that is gone counts as none.
    if (! isStoredPlaceUsable(stored))
        centreWithSize(stored.getWidth(), stored.getHeight());
    else
        setBounds(stored);
    // Set by hand because setting bounds equal to the current ones calls neither moved() nor
    // resized().
    savedBounds = getBounds();
    setResizable(true, false);
    setResizeLimits(minimumSide, minimumSide, 10000, 10000);
    setVisible(true);
    showDesktopWindowIcon(*this);
    takeKeyboard();
}

void FindProgramsWindow::takeKeyboard()
{
    // Opened from the keyboard (Ctrl+F), it is typed into at once.
    toFront(true);
    getContent().getSearchField().grabKeyboardFocus();
}

FindProgramsWindow::~FindProgramsWindow()
{
    storeWindowBounds("FindWindow", savedBounds);
    clearContentComponent();
}

FindProgramsComponent& FindProgramsWindow::getContent() const
{
    // The cast is not checked, so call this only while the content is set: after setContentOwned()
    // and before clearContentComponent().
    return *dynamic_cast<FindProgramsComponent*>(getContentComponent());
}

void FindProgramsWindow::resized()
{
    juce::DocumentWindow::resized();
    savedBounds = getBounds();
}

void FindProgramsWindow::moved()
{
    juce::DocumentWindow::moved();
    savedBounds = getBounds();
}

void FindProgramsWindow::focusGained(FocusChangeType)
{
    auto& field = getContent().getSearchField();
    // A component that is not showing cannot take the keyboard focus.
    if (field.isShowing())
        field.grabKeyboardFocus();
}

void FindProgramsWindow::closeButtonPressed() { FindProgramsWindowManager::getInstance()->requestClose(); }

FindProgramsWindowManager::~FindProgramsWindowManager()
{
    cancelPendingUpdate();
    window.reset();
}

void FindProgramsWindowManager::openWindow()
{
    // A close may still be pending; without this it would delete the window just brought forward.
    cancelPendingUpdate();
    if (window == nullptr)
        window = std::make_unique<FindProgramsWindow>(scanner,
                                                      juce::File::getSpecialLocation(juce::File::userHomeDirectory));
    else
        window->takeKeyboard();
}
} // namespace x30417_ui
