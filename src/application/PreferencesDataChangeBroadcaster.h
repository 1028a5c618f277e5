#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace application
{
/** Observer of the applied preferences (for example the list font size). */
class PreferencesDataChangeBroadcasterObserver
{
public:
    virtual void preferencesDataChanged() = 0;
    virtual ~PreferencesDataChangeBroadcasterObserver() = default;
};

/** Tells its observers, asynchronously and coalesced, that preferences were
    applied. Message thread only. */
class PreferencesDataChangeBroadcaster : public Singleton<PreferencesDataChangeBroadcaster>,
                                         public ListenerHolder<PreferencesDataChangeBroadcasterObserver>,
                                         private juce::AsyncUpdater,
                                         public juce::DeletedAtShutdown,
                                         private juce::ChangeListener
{
public:
    ~PreferencesDataChangeBroadcaster() override;

    /** Requests one preferencesDataChanged() call on every observer. */
    void triggerChange();

private:
    friend class Singleton<PreferencesDataChangeBroadcaster>;
    PreferencesDataChangeBroadcaster() = default;

    void handleAsyncUpdate() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
};
} // namespace application
