#pragma once

#include "platform/midi/CZTRMidiTap.h"

#include "platform/midi/CZTRMidiInputParser.h"
#include "platform/midi/CZTRMidiMessage.h"
#include "platform/midi/CZTRMidiService.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class CZTRMidi;

/** Told about what arrives on the driver's input, on the driver's receive
    thread, under the driver's listener lock. Messages live only for the call. */
class CZTRMidiListener
{
public:
    virtual ~CZTRMidiListener() = default;
    virtual void OnShortMessage(CZTRMidi&, const CZTRMidiMessage&) {}
    /** A complete SysEx message, F0 to F7. */
    virtual void OnSysEx(CZTRMidi&, const CZTRMidiMessage&) {}
    /** A SysEx message is being received: bytes of the current chunk consumed so far. */
    virtual void OnSysExProgress(CZTRMidi&, int /*byteCount*/, const std::uint8_t* /*chunkStart*/) {}
    /** An output message has been handed on. */
    virtual void OnLongMessageSent(CZTRMidi&, int /*length*/) {}
};

/** The librarian's MIDI port driver: one input and one output port of the MIDI
    service, opened by device index. Input arrives as byte chunks and is split
    into messages on the driver's own receive thread by a CZTRMidiInputParser.
    Input that arrives faster than the listeners take it is dropped once
    maxQueuedInputBytes wait, and the parser starts afresh after the gap.
    Failures are reported as fixed texts to a
    trace hook, which discards them unless one is installed. */
class CZTRMidi
{
public:
    static constexpr size_t maxSysExSize = CZTRMidiInputParser::maxSysExSize;
    static constexpr size_t maxQueuedInputBytes = 1u << 20;

    CZTRMidi();
    virtual ~CZTRMidi();

    /** Starts the receive thread (the name is not used). */
    virtual void Create(const juce::String& name);
    /** Ends the receive thread. */
    virtual bool Release();

    int GetMidiInDeviceCount();
    int GetMidiOutDeviceCount();
    juce::String GetMidiInDeviceName(int index);
    juce::String GetMidiOutDeviceName(int index);

    /** Message thread. */
    bool MidiInOpen(int index);
    bool MidiOutOpen(int index);
    bool MidiInOpenByName(const juce::String& name);
    bool MidiOutOpenByName(const juce::String& name);
    /** Once this returns, no listener hears of anything that arrived on the port. */
    void MidiInClose();
    void MidiOutClose();
    bool IsMidiInOpen() const;
    bool IsMidiOutOpen() const;

    /** Any thread. False when the output is closed. */
    bool SendShort(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    /** Sends the bytes unchanged as one long message. */
    bool Out(int length, const std::uint8_t* bytes);
    bool Send(const CZTRMidiMessage& message);

    void AddListener(CZTRMidiListener* listener);
    void RemoveListener(CZTRMidiListener* listener);
    void RemoveAllListeners();

    /** The number of bytes of a message that starts with a status byte. */
    static int messageLength(std::uint8_t status) noexcept;

    /** Receives every failure line, for example "CZTRMidi::MidiInOpen() - Not found MIDI IN device.". */
    static void setTraceHook(std::function<void(const juce::String&)> hook);
    /** The installed trace hook (empty when none is). */
    static std::function<void(const juce::String&)> getTraceHook();

    /** Shows every message any driver sends or parses to a tap (nullptr:
        none, which costs one atomic load a message). The tap must live for
        the rest of the process once installed: a message on another thread
        may still reach it just after it is removed. */
    static void setTap(CZTRMidiTap* tap) noexcept;

private:
    class ReceiveThread;
    class InputCallback;
    class ParsedInput;

    struct Notification
    {
        enum class Kind
        {
            inputChunk,
            outputDone,
            quit
        } kind;
        std::vector<std::uint8_t> bytes;
        juce::uint64 inputGeneration = 0;
        int length = 0;
        bool afterLostInput = false; // input before this chunk was dropped
    };

    void post(Notification notification);
    void receiveLoop();
    void handle(const Notification& notification);
    void notifyShort(const CZTRMidiMessage& message);
    static void trace(const char* operation, const char* text);
    /** The step the service reported as failed, or TEXT when it reported none. */
    static const char* failureOr(const char* text) noexcept;

    int inDeviceId = -1;
    int outDeviceId = -1;

    std::unique_ptr<ParsedInput> parsedInput; // receive thread (and the opening, under processingLock)

    std::vector<CZTRMidiListener*> listeners;
    std::recursive_mutex listenerLock;

    std::unique_ptr<CZTRMidiInputConnection> input;
    std::unique_ptr<InputCallback> inputCallback;
    std::unique_ptr<CZTRMidiOutputConnection> output;
    std::atomic<int> inputPort{-1};
    std::atomic<int> outputPort{-1};
    std::mutex outputLock; // the output connection, for senders on any thread

    // The receive thread's queue. Input chunks are copies owned by the queue,
    // tagged with the generation of the opening they came from: closing the
    // input starts a new generation (so queued chunks of the old one are
    // dropped) and then waits on processingLock for a chunk in progress, so no
    // listener hears of a closed input and no buffer outlives its port.
    std::mutex queueLock;
    std::condition_variable queueSignal;
    std::deque<Notification> queue;
    juce::uint64 inputGeneration = 0;
    size_t queuedInputBytes = 0;
    bool inputLost = false;
    std::mutex processingLock;
    std::unique_ptr<ReceiveThread> thread;
};
