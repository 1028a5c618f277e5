#pragma once

#include "data/Singleton.h"
#include "ui/ModalDialogState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace x30417_ui
{
/** Owns the application's one tooltip window. The framework's tooltip window
    follows the pointer with timers for as long as it exists, so it exists
    only while a tooltip can show: while the pointer is over a window that
    asked for tooltips, or while a modal dialog of the librarian is on screen
    (the framework's file browser has tooltips of its own). Message thread only. */
class TooltipWindowManager : public Singleton<TooltipWindowManager>,
                             public juce::DeletedAtShutdown,
                             private juce::MouseListener,
                             private ui::ModalDialogStateObserver
{
public:
    ~TooltipWindowManager() override;

    /** Tooltips show over the window and everything in it while the pointer is there. */
    void showTooltipsOver(juce::Component& window);
    /** The window no longer asks for tooltips; a tip showing over it goes. */
    void stopShowingTooltipsOver(juce::Component& window);

    /** Creates the tooltip window (700 ms delay) unless one exists. */
    void createTooltipWindow();
    void deleteTooltipWindow() { tooltipWindow.reset(); }
    juce::TooltipWindow* getTooltipWindow() const noexcept { return tooltipWindow.get(); }

private:
    friend class Singleton<TooltipWindowManager>;
    TooltipWindowManager() = default;

    void mouseEnter(const juce::MouseEvent&) override { update(); }
    void mouseExit(const juce::MouseEvent&) override { update(); }
    void modalDialogStateChanged() override { update(); }

    /** Creates or deletes the tooltip window for where the pointer is now. */
    void update();
    bool isPointerOverWatchedWindow() const;

    std::vector<juce::Component::SafePointer<juce::Component>> watchedWindows;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
};
} // namespace x30417_ui
