#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_data_structures/juce_data_structures.h>

namespace data
{
/** Observer of changes of the library. It is told that something changed and
    reads the model again. */
class DataChangeObserver
{
public:
    virtual void dataChanged() = 0;
    virtual ~DataChangeObserver() = default;
};

/** Tells its observers, asynchronously and coalesced, that the library changed.

    It follows every change message of the undo manager (it registers with it
    when created) and takes explicit triggerChange() calls from the commands
    that replace library data. Message thread only.
*/
class DataChangeBroadcaster : public Singleton<DataChangeBroadcaster>,
                              public ListenerHolder<DataChangeObserver>,
                              private juce::AsyncUpdater,
                              public juce::DeletedAtShutdown,
                              private juce::ChangeListener
{
public:
    ~DataChangeBroadcaster() override;

    /** Requests one dataChanged() call on every observer. */
    void triggerChange();

private:
    friend class Singleton<DataChangeBroadcaster>;
    DataChangeBroadcaster();

    void handleAsyncUpdate() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
};
} // namespace data
