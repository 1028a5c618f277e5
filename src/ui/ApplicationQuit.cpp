#include "ui/ApplicationQuit.h"

#include "ui/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace ui
{
void quitApplication()
{
    if (juce::JUCEApplicationBase::getInstance() == nullptr)
        return;
    juce::JUCEApplicationBase::quit();
    wakeMessageLoop();
}
} // namespace ui
