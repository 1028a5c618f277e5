#pragma once

#include "midi/MidiMessageQueue.h"
#include "platform/midi/CZTRMidi.h"
#include "product/data/ProgramData.h"
#include "product/midi/SysExMessages.h"

#include <functional>
#include <initializer_list>

namespace x30417_midi
{
/** What every exchange with the instrument needs: the driver to talk through and
    the instrument's family id. Taken on the message thread when a process is
    made, so the worker never reaches for global objects. */
struct CommunicationContext
{
    CZTRMidi* driver = nullptr;
    int familyId = pellixFamilyId;
    /** The system's name of the output port to the instrument (empty when
        unknown), by which a failed transfer tells whether it was unplugged. */
    juce::String outputPortName;

    /** The device manager's driver and identity (message thread). */
    static CommunicationContext fromDeviceManager();
};

/** Base of the request–reply exchanges. While it lives it copies every SysEx
    message the driver receives into its queue (on the receive thread), so no
    reply is missed, whenever it comes.

    The driver calls a listener object the task holds rather than the task
    itself: the task stops listening in its destructor before that object is
    destroyed, so the receive thread never calls into a half-destroyed task. */
class MidiCommunicationTask
{
public:
    explicit MidiCommunicationTask(const CommunicationContext& context, int channel = 0);
    virtual ~MidiCommunicationTask();

    MidiCommunicationTask(const MidiCommunicationTask&) = delete;
    MidiCommunicationTask& operator=(const MidiCommunicationTask&) = delete;

    using Acceptance = std::function<bool(const AnalyzedInformation&)>;

    /** The first queued message whose kind is one of `kinds` (and that `accept`
        takes, when given), waiting up to the time-out; others are discarded.
        Kind None when nothing came. */
    AnalyzedInformation waitFor(std::initializer_list<int> kinds, int timeoutMs, const Acceptance& accept = {});

    int channel;

protected:
    /** Sends a message, then waits as waitFor does. Whatever arrived before the
        message went out (a late or repeated answer to an earlier request, or a
        message nobody asked for) cannot be its reply and is dropped first. */
    AnalyzedInformation exchange(const juce::MemoryBlock& message, std::initializer_list<int> kinds, int timeoutMs,
                                 const Acceptance& accept = {});
    SysExGenerator generator() const { return SysExGenerator(channel, familyId); }

    CZTRMidi* driver;
    int familyId;
    midi::MidiMessageQueue queue;

private:
    /** Copies each complete SysEx message into the queue (receive thread). */
    struct QueueFiller final : CZTRMidiListener
    {
        explicit QueueFiller(midi::MidiMessageQueue& target) : queue(target) {}
        void OnSysEx(CZTRMidi&, const CZTRMidiMessage& message) override { queue.push(message); }
        midi::MidiMessageQueue& queue;
    } filler{queue};
};

class DeviceInquiry : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    /** On success `channel` is the instrument's channel. */
    int inquire();
};

class ProgramDataReceiver : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int requestProgram(int programNumber);
    x30417_data::ProgramData program;
};

class ProgramDataTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int sendProgram(int programNumber, const x30417_data::ProgramData& program);
};

class CurrentProgramTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int sendCurrentProgram(const x30417_data::ProgramData& program);
};

class GlobalDataReceiver : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int requestGlobalData();
    juce::MemoryBlock globalData;
};

class GlobalDataTransmitter : public MidiCommunicationTask
{
public:
    using MidiCommunicationTask::MidiCommunicationTask;
    int sendGlobalData(const juce::MemoryBlock& globalData);
};
} // namespace x30417_midi
