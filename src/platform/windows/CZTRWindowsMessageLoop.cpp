#include "platform/CZTRMessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's loops on Windows block in the system's message wait until a
// window message, a posted message or a timer arrives: nothing to add.
namespace CZTRMessageLoop
{
void runApplicationLoop() { juce::MessageManager::getInstance()->runDispatchLoop(); }

int runModalLoop(juce::Component& component) { return component.runModalLoop(); }
} // namespace CZTRMessageLoop
