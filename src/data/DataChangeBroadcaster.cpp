/*
 * Undo manager messages and direct triggerChange() calls share one pending update, so several of
 * them before the message loop delivers it give a single round of dataChanged() calls.
 */
#include "data/DataChangeBroadcaster.h"

#include "application/ApplicationUndoManager.h"

namespace data
{
DataChangeBroadcaster::DataChangeBroadcaster()
{
    application::ApplicationUndoManager::getInstance()->addChangeListener(this);
}

DataChangeBroadcaster::~DataChangeBroadcaster()
{
    // No update may stay pending on an object being destroyed.
    cancelPendingUpdate();
    if (auto* undoManager = application::ApplicationUndoManager::getInstanceWithoutCreating())
        undoManager->removeChangeListener(this);
}

void DataChangeBroadcaster::triggerChange() { triggerAsyncUpdate(); }

void DataChangeBroadcaster::handleAsyncUpdate()
{
    notifyListeners([](DataChangeObserver& observer) { observer.dataChanged(); });
}

void DataChangeBroadcaster::changeListenerCallback(juce::ChangeBroadcaster*) { triggerChange(); }
} // namespace data
