#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace application
{
class LastSavedFileStatusListener
{
public:
    /** Called on the message thread with the path at that moment (empty: no file). */
    virtual void lastSavedFileChanged(const juce::String& path) = 0;
    virtual ~LastSavedFileStatusListener() = default;
};

/** The full path of the library file the library was last opened from or saved
    to; empty while the library has no file ("Untitled"). Changes reach the
    listeners asynchronously and coalesced. Message thread only. */
class LastSavedFileStatus : public Singleton<LastSavedFileStatus>,
                            public juce::DeletedAtShutdown,
                            public ListenerHolder<LastSavedFileStatusListener>,
                            private juce::AsyncUpdater
{
public:
    ~LastSavedFileStatus() override;

    /** Takes the path when it differs (exactly) from the current one. */
    void setPath(const juce::String& newPath);
    /** Tells the listeners again about the unchanged path (a file was written
        beside it, so a folder view should read its folder again). */
    void announceAgain();
    const juce::String& getPath() const noexcept { return path; }
    bool hasFile() const noexcept { return path.isNotEmpty(); }

private:
    friend class Singleton<LastSavedFileStatus>;
    LastSavedFileStatus() = default;

    void handleAsyncUpdate() override;

    juce::String path;
};
} // namespace application
