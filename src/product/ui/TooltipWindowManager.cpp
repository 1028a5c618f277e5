/*
 * Keeps a tooltip window alive only while the pointer is over a watched window or a modal dialog
 * is showing. Mouse events, dialog changes and changes to the watched list all end in update,
 * which looks at the present state afresh instead of tracking enter and exit pairs.
 */
#include "product/ui/TooltipWindowManager.h"

#include <algorithm>

namespace x30417_ui
{
TooltipWindowManager::~TooltipWindowManager()
{
    // Asks without creating, so that shutting down does not bring the dialog state back to life.
    if (auto* dialogs = ui::ModalDialogState::getInstanceWithoutCreating())
        dialogs->removeListener(this);
    for (auto& window : watchedWindows)
        if (window != nullptr)
            window->removeMouseListener(this);
}

void TooltipWindowManager::createTooltipWindow()
{
    if (tooltipWindow == nullptr)
        tooltipWindow = std::make_unique<juce::TooltipWindow>(nullptr, 700);
}

void TooltipWindowManager::showTooltipsOver(juce::Component& window)
{
    auto& dialogs = *ui::ModalDialogState::getInstance();
    dialogs.removeListener(this); // registered once, however many windows ask
    dialogs.addListener(this);
    // The flag includes nested components, whose events would otherwise not arrive here.
    window.addMouseListener(this, true);
    watchedWindows.emplace_back(&window);
    // A window that opens under the pointer hears of it only at the next move.
    update();
}

void TooltipWindowManager::stopShowingTooltipsOver(juce::Component& window)
{
    window.removeMouseListener(this);
    // Drops every entry for this window, and those whose window has been deleted in the meantime.
    watchedWindows.erase(std::remove_if(watchedWindows.begin(), watchedWindows.end(),
                                        [&window](const auto& watched)
                                        { return watched == nullptr || watched.getComponent() == &window; }),
                         watchedWindows.end());
    update();
}

bool TooltipWindowManager::isPointerOverWatchedWindow() const
{
    // The component the framework last delivered the pointer to: no question to the display.
    const auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    if (under == nullptr)
        return false;
    // The component under the pointer is often a child of the window, hence the isParentOf test.
    return std::any_of(watchedWindows.begin(), watchedWindows.end(),
                       [under](const auto& window)
                       { return window != nullptr && (window.getComponent() == under || window->isParentOf(under)); });
}

void TooltipWindowManager::update()
{
    const auto* dialogs = ui::ModalDialogState::getInstanceWithoutCreating();
    if (isPointerOverWatchedWindow() || (dialogs != nullptr && dialogs->isShowing()))
        createTooltipWindow();
    else
        deleteTooltipWindow();
}
} // namespace x30417_ui
