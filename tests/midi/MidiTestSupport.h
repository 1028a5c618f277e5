/*
 * Supplies the two ends of a MIDI test: a virtual device that plays the instrument's side and a
 * listener that records what the driver delivers. Both are touched by the test and by delivering
 * threads, so each guards its recordings with a mutex and hands out copies. A test sends bytes
 * from the device, then waits on the listener until the expected number of events has come in.
 */
#pragma once

#include "platform/midi/CZTRMidi.h"
#include "platform/midi/CZTRVirtualMidiService.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace pellix_test
{
/** A virtual device that sends what a test tells it to and records what it gets. */
class ScriptedDevice final : public CZTRVirtualMidiDevice
{
public:
    explicit ScriptedDevice(juce::String portName) : name(std::move(portName)) {}
    // Unplugs while the name, mutex and recorded bytes still exist; by the time the base class
    // destructor runs they are gone, and a late delivery would use destroyed members.
    ~ScriptedDevice() override { unplug(); }

    juce::String getPortName() const override { return name; }

    // The lock is held during the callback. It may call send(), which does not take this mutex,
    // but getReceived() from inside it would deadlock.
    void receivedFromLibrarian(const std::uint8_t* bytes, size_t size) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        received.insert(received.end(), bytes, bytes + size);
        if (onReceive)
            onReceive(*this, std::vector<std::uint8_t>(bytes, bytes + size));
    }

    // The chunk sizes set where the bytes are cut on their way to the driver: {4, 2} splits a
    // six-byte message after its fourth byte.
    void send(std::vector<std::uint8_t> bytes, std::vector<size_t> chunkSizes = {})
    {
        Delivery delivery;
        delivery.chunkSizes = std::move(chunkSizes);
        sendToLibrarian(std::move(bytes), delivery);
    }

    std::vector<std::uint8_t> getReceived() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return received;
    }

    /** Called with each block the librarian sends (under the device's lock). */
    std::function<void(ScriptedDevice&, const std::vector<std::uint8_t>&)> onReceive;

private:
    juce::String name;
    mutable std::mutex mutex;
    std::vector<std::uint8_t> received;
};

/** Records what a driver delivers, from its receive thread. */
class RecordingListener final : public CZTRMidiListener
{
public:
    void OnShortMessage(CZTRMidi&, const CZTRMidiMessage& message) override { record(events, "short " + hex(message)); }
    void OnSysEx(CZTRMidi&, const CZTRMidiMessage& message) override { record(events, "sysex " + hex(message)); }
    // Progress goes into a list of its own, so it does not count towards the events a test waits
    // for.
    void OnSysExProgress(CZTRMidi&, int count, const std::uint8_t*) override { record(progress, juce::String(count)); }

    /** Waits up to a second for n events and returns all seen so far. */
    juce::StringArray waitForEvents(int n)
    {
        // n is the total since the listener was created, not the number of new events. On a
        // timeout the shorter list is returned, so callers check its size before indexing.
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(1), [this, n] { return events.size() >= n; });
        return events;
    }
    juce::StringArray getProgress()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return progress;
    }
    int count()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return events.size();
    }

private:
    static juce::String hex(const CZTRMidiMessage& message)
    {
        // Groups of one byte put a space between the bytes, giving text such as "F0 42 F7".
        return juce::String::toHexString(message.GetData(), static_cast<int>(message.GetSize()), 1).toUpperCase();
    }
    void record(juce::StringArray& list, const juce::String& text)
    {
        {
            // The inner block releases the mutex before notifying, so a woken waiter can take it
            // at once.
            const std::lock_guard<std::mutex> lock(mutex);
            list.add(text);
        }
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    juce::StringArray events;
    juce::StringArray progress;
};
} // namespace pellix_test
