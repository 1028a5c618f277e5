/*
 * Derives the edited flag from a signed count of steps away from the saved state. Each public
 * change adjusts the position first and then calls update(), which schedules a notification only
 * when the flag flips.
 */
#include "application/DataEditStatus.h"

namespace application
{
DataEditStatus::~DataEditStatus() { cancelPendingUpdate(); }

void DataEditStatus::setEdited()
{
    position.savedStateReachable = false;
    update(true);
}

void DataEditStatus::clearEdited()
{
    position = {};
    update(false);
}

void DataEditStatus::editPerformed(bool isRedo)
{
    // A new edit below the saved state replaces the redo history that led back to it.
    if (! isRedo && position.stepsFromSaved < 0)
        position.savedStateReachable = false;
    // Save, undo, then a new edit takes the count through 0, -1 and 0 again: only the cleared
    // savedStateReachable still tells that the library differs.
    ++position.stepsFromSaved;
    update(! position.savedStateReachable || position.stepsFromSaved != 0);
}

void DataEditStatus::editUndone()
{
    --position.stepsFromSaved;
    update(! position.savedStateReachable || position.stepsFromSaved != 0);
}

void DataEditStatus::restorePosition(Position earlier)
{
    position = earlier;
    update(! position.savedStateReachable || position.stepsFromSaved != 0);
}

void DataEditStatus::update(bool nowEdited)
{
    if (edited == nowEdited)
        return;
    edited = nowEdited;
    triggerAsyncUpdate();
}

void DataEditStatus::handleAsyncUpdate()
{
    notifyListeners([this](DataEditStatusListener& listener) { listener.dataEditStatusChanged(edited); });
}
} // namespace application
