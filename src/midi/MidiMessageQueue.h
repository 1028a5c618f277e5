#pragma once

#include "platform/midi/CZTRMidiMessage.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace midi
{
/** First-in first-out queue of received messages, filled on the driver's
    receive thread and emptied by the thread that waits for a reply. A waiting
    pop sleeps on a condition variable: it wakes as soon as a message is
    queued, at its time-out, or when the application shuts down. It holds at
    most `capacity` messages: a flood pushes the oldest out, so the newest (the
    reply a task is waiting for comes last) survives and memory stays bounded. */
class MidiMessageQueue
{
public:
    static constexpr size_t capacity = 256;

    MidiMessageQueue();
    virtual ~MidiMessageQueue();

    void push(const CZTRMidiMessage& message);
    std::optional<CZTRMidiMessage> pop();
    /** Forgets every queued message. */
    void clear();
    int count() const;

    /** The oldest message, waiting for one until the deadline; nothing at the
        deadline or once shutDownAll() has been called. */
    std::optional<CZTRMidiMessage> popWaitingUntil(std::chrono::steady_clock::time_point deadline);

    /** Wakes every waiting queue for good: the application is ending. */
    static void shutDownAll();
    /** Undoes shutDownAll (for tests that start the machinery again). */
    static void resetShutdown();

private:
    mutable std::mutex lock;
    std::condition_variable arrived;
    std::deque<CZTRMidiMessage> messages;
};
} // namespace midi
