#include "product/ui/TooltipWindowManager.h"

namespace x30417_ui
{
void TooltipWindowManager::createTooltipWindow()
{
    if (tooltipWindow == nullptr)
        tooltipWindow = std::make_unique<juce::TooltipWindow>(nullptr, 700);
}
} // namespace x30417_ui
