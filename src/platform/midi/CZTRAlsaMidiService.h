#pragma once

#include "platform/midi/CZTRMidiService.h"

#include <map>
#include <mutex>
#include <thread>

typedef struct _snd_seq snd_seq_t;

/** The MIDI service over the ALSA sequencer. Every port that can be read
    (input) or written (output) is one device index, in the order ALSA lists
    clients and ports, leaving out our own client and the "System" client.
    Where no sequencer exists, it lists no ports and opens nothing. */
class CZTRAlsaMidiService final : public CZTRMidiService
{
public:
    /** One sequencer port as ALSA lists it. */
    struct SequencerPort
    {
        int client = 0;
        int port = 0;
        juce::String clientName;
        juce::String portName;
        bool readable = false; // can be subscribed to for reading: a MIDI input of ours
        bool writable = false; // can be subscribed to for writing: a MIDI output of ours
    };

    CZTRAlsaMidiService() = default;
    ~CZTRAlsaMidiService() override;

    std::vector<CZTRMidiPortInfo> getInputPorts() override;
    std::vector<CZTRMidiPortInfo> getOutputPorts() override;
    std::unique_ptr<CZTRMidiInputConnection> openInput(int index, CZTRMidiInputCallback& callback) override;
    std::unique_ptr<CZTRMidiOutputConnection> openOutput(int index) override;

    /** The ports that are inputs (or outputs) of ours, in ALSA's order, without
        our own client and the "System" client. */
    static std::vector<SequencerPort> selectPorts(const std::vector<SequencerPort>& all, int ownClient, bool inputs);
    /** The port's name, with its client's name in front where another listed
        port has the same name. */
    static juce::String displayName(const SequencerPort& port, const std::vector<SequencerPort>& listed);

private:
    class Input;
    class Output;

    snd_seq_t* sequencer();
    std::vector<SequencerPort> listPorts();
    std::vector<SequencerPort> listed(bool inputs);
    void readEvents();

    std::mutex mutex; // guards the inputs and their callbacks
    snd_seq_t* handle = nullptr;
    bool openAttempted = false;
    std::map<int, CZTRMidiInputCallback*> inputsByLocalPort;
    std::thread reader;
    bool stopReading = false;
};
