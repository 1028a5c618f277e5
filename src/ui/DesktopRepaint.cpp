#include "ui/DesktopRepaint.h"

#include "data/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
namespace
{
/** One timer for every request: requests close together give one repaint,
    and a run that ends first leaves nothing pending behind. */
class DesktopRepainter : public Singleton<DesktopRepainter>, private juce::Timer, public juce::DeletedAtShutdown
{
public:
    ~DesktopRepainter() override { stopTimer(); }

    void repaintSoon()
    {
        constexpr int afterFadeMs = 250; // the framework fades drag images out over 120 ms
        startTimer(afterFadeMs);
    }

private:
    friend class Singleton<DesktopRepainter>;
    DesktopRepainter() = default;

    void timerCallback() override
    {
        stopTimer();
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            desktop.getComponent(i)->repaint();
    }
};
} // namespace

void repaintDesktopWindowsSoon() { DesktopRepainter::getInstance()->repaintSoon(); }
} // namespace ui
