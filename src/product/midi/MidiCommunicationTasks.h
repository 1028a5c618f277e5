#pragma once

#include "midi/MidiMessageQueue.h"
#include "platform/midi/CZTRMidi.h"
#include "product/data/ProgramData.h"
#include "product/midi/SysExMessages.h"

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

    /** The device manager's driver and identity (message thread). */
    static CommunicationContext fromDeviceManager();
};

/** Base of the request–reply exchanges. While it lives it copies every SysEx
    message the driver receives into its queue (on the receive thread), so no
    reply is missed, whenever it comes. */
class MidiCommunicationTask : public CZTRMidiListener
{
public:
    explicit MidiCommunicationTask(const CommunicationContext& context, int channel = 0);
    ~MidiCommunicationTask() override;

    void OnShortMessage(CZTRMidi&, const CZTRMidiMessage&) override {}
    void OnSysEx(CZTRMidi&, const CZTRMidiMessage& message) override;

    /** The first queued message whose kind is one of `kinds`, waiting up to the
        time-out; others are discarded. Kind None when nothing came. */
    AnalyzedInformation waitFor(std::initializer_list<int> kinds, int timeoutMs);

    int channel;

protected:
    /** Sends a message, then waits as waitFor does. */
    AnalyzedInformation exchange(const juce::MemoryBlock& message, std::initializer_list<int> kinds, int timeoutMs);
    SysExGenerator generator() const { return SysExGenerator(channel, familyId); }

    CZTRMidi* driver;
    int familyId;
    midi::MidiMessageQueue queue;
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
