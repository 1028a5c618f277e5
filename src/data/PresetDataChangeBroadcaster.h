#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace data
{
/** Observer of the preset list: told after every reload of the presets. */
class PresetDataChangeBroadcasterObserver
{
public:
    virtual ~PresetDataChangeBroadcasterObserver() = default;
    virtual void presetDataChanged() = 0;
};

/** Tells its observers, asynchronously and coalesced, that the preset list was
    reloaded. Message thread only. */
class PresetDataChangeBroadcaster : public Singleton<PresetDataChangeBroadcaster>,
                                    public ListenerHolder<PresetDataChangeBroadcasterObserver>,
                                    private juce::AsyncUpdater,
                                    public juce::DeletedAtShutdown
{
public:
    ~PresetDataChangeBroadcaster() override;

    /** Requests one presetDataChanged() call on every observer. */
    void triggerChange();

private:
    friend class Singleton<PresetDataChangeBroadcaster>;
    PresetDataChangeBroadcaster() = default;

    void handleAsyncUpdate() override;
};
} // namespace data
