#pragma once

#include "data/ListenerHolder.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <mutex>

namespace midi
{
class MidiCommunicationProcessObserver
{
public:
    virtual ~MidiCommunicationProcessObserver() = default;
    virtual void processUpdated() = 0;
};

/** One communication with the instrument, run once on a worker thread. It
    reports progress and two texts while it runs (the setters may be called on
    any thread; observers hear of changes on the message thread) and ends with
    a result code (0 success). */
class MidiCommunicationProcess : public ListenerHolder<MidiCommunicationProcessObserver>, private juce::AsyncUpdater
{
public:
    ~MidiCommunicationProcess() override;

    /** Does the work, on the thread that runs the process. */
    virtual int run() = 0;
    virtual bool shouldCloseAutomatically(int result) const = 0;
    virtual juce::String getTitle() const = 0;
    virtual bool isCancelable() const = 0;

    void setProgress(float newProgress);
    float getProgress() const noexcept { return progress.load(); }
    void setStatusText(const juce::String& text);
    void setDetailText(const juce::String& text);
    juce::String getStatusText() const;
    juce::String getDetailText() const;

    /** For a process that nobody watches and that lives and dies on another
        thread (the background transmission): its setters then post nothing
        to the message thread, whose callback could run on after the process
        has gone. Call before run(). */
    void keepChangesQuiet() noexcept { quiet = true; }

    /** The thread that runs the process (set by that thread before run()). */
    void setThread(juce::Thread* runningThread) noexcept { thread = runningThread; }
    /** True once the running thread has been asked to stop (cancel). */
    bool threadShouldExit() const;

private:
    void handleAsyncUpdate() override;
    void announceChange();

    std::atomic<float> progress{0.0f};
    std::atomic<bool> quiet{false};
    mutable std::mutex textLock;
    juce::String statusText;
    juce::String detailText;
    std::atomic<juce::Thread*> thread{nullptr};
};

class MidiCommunicationThreadListener
{
public:
    virtual ~MidiCommunicationThreadListener() = default;
    virtual void threadFinished() = 0;
};

/** Runs one process; its listeners hear of the end on the message thread. */
class MidiCommunicationThread : public juce::Thread,
                                public ListenerHolder<MidiCommunicationThreadListener>,
                                private juce::AsyncUpdater
{
public:
    explicit MidiCommunicationThread(MidiCommunicationProcess& processToRun);
    ~MidiCommunicationThread() override;

    using ListenerHolder<MidiCommunicationThreadListener>::addListener;
    using ListenerHolder<MidiCommunicationThreadListener>::removeListener;

    int getResult() const noexcept { return result.load(); }
    bool hasFinished() const noexcept { return finished.load(); }

private:
    void run() override;
    void handleAsyncUpdate() override;

    MidiCommunicationProcess& process;
    std::atomic<int> result{0};
    std::atomic<bool> finished{false};
};

/** How the application runs a communication process: under its modal progress
    dialog in the librarian, with a progress line in the command-line tool, on a
    thread of their own in tests. Message thread. */
class MidiCommunicationProcessRunner
{
public:
    virtual ~MidiCommunicationProcessRunner() = default;
    /** Opens the instrument's ports, runs the process and returns 0 for success,
        1 for anything else. */
    virtual int runProcess(MidiCommunicationProcess& process) = 0;
};
} // namespace midi
