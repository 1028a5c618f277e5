/*
 * Stops the message loop, but only when an application object exists.
 */
#include "ui/ApplicationQuit.h"

#include <juce_events/juce_events.h>

namespace ui
{
void quitApplication()
{
    if (juce::JUCEApplicationBase::getInstance() == nullptr)
        return;
    juce::JUCEApplicationBase::quit();
}
} // namespace ui
