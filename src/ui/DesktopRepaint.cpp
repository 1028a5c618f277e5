#include "ui/DesktopRepaint.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
void repaintDesktopWindowsSoon()
{
    constexpr int afterFadeMs = 250; // the framework fades drag images out over 120 ms
    juce::Array<juce::Component::SafePointer<juce::Component>> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        windows.add(desktop.getComponent(i));
    juce::Timer::callAfterDelay(afterFadeMs,
                                [windows]
                                {
                                    for (const auto& window : windows)
                                        if (window != nullptr)
                                            window->repaint();
                                });
}
} // namespace ui
