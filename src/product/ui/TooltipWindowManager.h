#pragma once

#include "data/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace x30417_ui
{
/** Owns the application's one tooltip window. Message thread only. */
class TooltipWindowManager : public Singleton<TooltipWindowManager>, public juce::DeletedAtShutdown
{
public:
    ~TooltipWindowManager() override = default;

    /** Creates the tooltip window (700 ms delay) unless one exists. */
    void createTooltipWindow();
    void deleteTooltipWindow() { tooltipWindow.reset(); }
    juce::TooltipWindow* getTooltipWindow() const noexcept { return tooltipWindow.get(); }

private:
    friend class Singleton<TooltipWindowManager>;
    TooltipWindowManager() = default;

    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
};
} // namespace x30417_ui
