/*
 * Merges direct requests and JUCE change messages into one pending update, which then tells the
 * observers.
 */
#include "application/PreferencesDataChangeBroadcaster.h"

namespace application
{
// An update still pending must not be delivered to an object being destroyed.
PreferencesDataChangeBroadcaster::~PreferencesDataChangeBroadcaster() { cancelPendingUpdate(); }

void PreferencesDataChangeBroadcaster::triggerChange() { triggerAsyncUpdate(); }

void PreferencesDataChangeBroadcaster::handleAsyncUpdate()
{
    notifyListeners([](PreferencesDataChangeBroadcasterObserver& observer) { observer.preferencesDataChanged(); });
}

void PreferencesDataChangeBroadcaster::changeListenerCallback(juce::ChangeBroadcaster*) { triggerChange(); }
} // namespace application
