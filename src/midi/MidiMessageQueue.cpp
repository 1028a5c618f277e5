/*
 * Passes messages between threads through a bounded deque with one lock per queue. A separate
 * registry, under a lock of its own, holds the condition variable of each living queue, which lets
 * shutDownAll() reach the threads waiting on them. The shutdown flag is shared by all queues and
 * stays set until resetShutdown().
 */
#include "midi/MidiMessageQueue.h"

#include <atomic>
#include <set>
#include <utility>

namespace midi
{
namespace
{
std::atomic<bool> shuttingDown{false};
std::mutex registryLock;
std::set<std::condition_variable*>& liveQueues()
{
    static std::set<std::condition_variable*> queues;
    return queues;
}
} // namespace

MidiMessageQueue::MidiMessageQueue()
{
    const std::lock_guard<std::mutex> guard(registryLock);
    liveQueues().insert(&arrived);
}

MidiMessageQueue::~MidiMessageQueue()
{
    const std::lock_guard<std::mutex> guard(registryLock);
    liveQueues().erase(&arrived);
}

void MidiMessageQueue::push(const CZTRMidiMessage& message)
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (messages.size() >= capacity)
            messages.pop_front();
        messages.push_back(message);
    }
    arrived.notify_all();
}

void MidiMessageQueue::clear()
{
    const std::lock_guard<std::mutex> guard(lock);
    messages.clear();
}

std::optional<CZTRMidiMessage> MidiMessageQueue::pop()
{
    const std::lock_guard<std::mutex> guard(lock);
    if (messages.empty())
        return std::nullopt;
    auto message = std::move(messages.front());
    messages.pop_front();
    return message;
}

int MidiMessageQueue::count() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return static_cast<int>(messages.size());
}

std::optional<CZTRMidiMessage> MidiMessageQueue::popWaitingUntil(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::mutex> guard(lock);
    // The condition guards against spurious wake-ups, and a message already queued is returned
    // without sleeping.
    arrived.wait_until(guard, deadline, [this] { return ! messages.empty() || shuttingDown.load(); });
    // Shutdown wins even over queued messages; pop() would still hand those out.
    if (messages.empty() || shuttingDown.load())
        return std::nullopt;
    auto message = std::move(messages.front());
    messages.pop_front();
    return message;
}

void MidiMessageQueue::shutDownAll()
{
    // Set before notifying, since woken threads test the flag and would otherwise go back to
    // sleep.
    shuttingDown = true;
    const std::lock_guard<std::mutex> guard(registryLock);
    for (auto* condition : liveQueues())
        condition->notify_all();
}

void MidiMessageQueue::resetShutdown() { shuttingDown = false; }
} // namespace midi
