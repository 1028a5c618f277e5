/*
 * Requests made before the message loop delivers the update merge into one round of calls;
 * destruction cancels a pending one.
 */
#include "data/PresetDataChangeBroadcaster.h"

namespace data
{
PresetDataChangeBroadcaster::~PresetDataChangeBroadcaster() { cancelPendingUpdate(); }

void PresetDataChangeBroadcaster::triggerChange() { triggerAsyncUpdate(); }

void PresetDataChangeBroadcaster::handleAsyncUpdate()
{
    notifyListeners([](PresetDataChangeBroadcasterObserver& observer) { observer.presetDataChanged(); });
}
} // namespace data
