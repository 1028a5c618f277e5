#pragma once

#include "data/ListenerHolder.h"
#include "platform/midi/CZTRMidiService.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <mutex>
#include <vector>

namespace midi
{
class MidiDeviceScannerListener
{
public:
    virtual ~MidiDeviceScannerListener() = default;
    virtual void scanFinished() = 0;
};

/** Finds the port pair of the instrument: opens every MIDI port at once
    through the MIDI service, sends the search request F0 42 50 00 e F7 on
    every output (e = the output's index), and takes the first 15-byte answer
    F0 42 50 01 … with the wanted family (and member) as the instrument's
    input, with the echo number naming its output. The indexes are the MIDI
    service's, so the driver opens the same ports. */
class MidiDeviceScanner : public ListenerHolder<MidiDeviceScannerListener>,
                          private juce::Thread,
                          private juce::AsyncUpdater
{
public:
    MidiDeviceScanner();
    ~MidiDeviceScanner() override;

    using ListenerHolder<MidiDeviceScannerListener>::addListener;
    using ListenerHolder<MidiDeviceScannerListener>::removeListener;

    /** Message thread. memberId -1 accepts any member. */
    void startScan(int familyId, int memberId);

    /** Message thread. False when there is no input or no output at all. */
    bool openAllDevices();
    void closeAllDevices();

    /** Valid once the scan has finished. */
    bool isFound() const;
    int getFoundInputIndex() const;
    int getFoundOutputIndex() const;

    int timeout = 1500;

private:
    class InputListener;

    void run() override;
    void handleAsyncUpdate() override;
    void answerReceived(int inputIndex, const std::vector<std::uint8_t>& message);

    std::vector<std::unique_ptr<InputListener>> inputListeners;
    std::vector<std::unique_ptr<CZTRMidiInputConnection>> inputs;
    std::vector<int> inputIndexes;
    std::vector<std::unique_ptr<CZTRMidiOutputConnection>> outputs;
    std::vector<int> outputIndexes;

    mutable std::mutex resultLock; // the search state, written on the service's input threads
    int familyId = -1;
    int memberId = -1;
    bool found = false;
    int foundInputIndex = -1;
    int foundOutputIndex = -1;
    juce::WaitableEvent answered;
};
} // namespace midi
