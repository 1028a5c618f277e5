/*
 * Replaces the stored slots at once but notifies observers later from the message loop, so they
 * read the newest selection.
 */
#include "ui/SelectedProgramStatus.h"

namespace ui
{
SelectedProgramStatus::~SelectedProgramStatus() { cancelPendingUpdate(); }

void SelectedProgramStatus::setSelectedSlots(std::vector<int> slots)
{
    selectedSlots = std::move(slots);
    triggerAsyncUpdate();
}

void SelectedProgramStatus::handleAsyncUpdate()
{
    notifyListeners([](SelectedProgramStatusObserver& observer) { observer.selectedProgramStatusChanged(); });
}
} // namespace ui
