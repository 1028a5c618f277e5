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
    the value at the time of the call. Message thread only.

    Undo and redo move through the history across a save, so the status counts
    the edits that lie between the library and its saved state: an edit done or
    redone adds one, an undone one takes one away, and the library is unchanged
    exactly when the count is 0. A new edit made after undoing past the saved
    state throws away the way back to it: the library then counts as changed
    until it is saved, opened or made new again. */
class DataEditStatus : public Singleton<DataEditStatus>,
                       public ListenerHolder<DataEditStatusListener>,
                       private juce::AsyncUpdater,
                       public juce::DeletedAtShutdown
{
public:
    ~DataEditStatus() override;

    /** Where the library stands against its saved state. */
    struct Position
    {
        int stepsFromSaved = 0;
        bool savedStateReachable = true;
    };

    /** Marks the library changed, with no way back to the saved state. */
    void setEdited();
    /** The library is its saved state now: after a save, an open, a new library. */
    void clearEdited();
    bool isEdited() const noexcept { return edited; }

    /** An edit of the library was done (first time) or redone. */
    void editPerformed(bool isRedo);
    /** An edit of the library was undone. */
    void editUndone();

    Position getPosition() const noexcept { return position; }
    /** Back to a position taken earlier (the undo of an open). */
    void restorePosition(Position earlier);

private:
    friend class Singleton<DataEditStatus>;
    DataEditStatus() = default;

    void handleAsyncUpdate() override;
    void update(bool nowEdited);

    bool edited = false;
    Position position;
};
} // namespace application
