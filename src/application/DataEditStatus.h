#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace application
{
class DataEditStatusListener
{
public:
    /** Called on the message thread with the value of the status at that moment. */
    virtual void dataEditStatusChanged(bool edited) = 0;
    virtual ~DataEditStatusListener() = default;
};

/** Whether the library differs from the file it was last opened from or saved
    to. Changes reach the listeners asynchronously, coalesced into one call with
    the value at the time of the call. Message thread only. */
class DataEditStatus : public Singleton<DataEditStatus>,
                       public ListenerHolder<DataEditStatusListener>,
                       private juce::AsyncUpdater,
                       public juce::DeletedAtShutdown
{
public:
    ~DataEditStatus() override;

    void setEdited();
    void clearEdited();
    bool isEdited() const noexcept { return edited; }

private:
    friend class Singleton<DataEditStatus>;
    DataEditStatus() = default;

    void handleAsyncUpdate() override;

    bool edited = false;
};
} // namespace application
