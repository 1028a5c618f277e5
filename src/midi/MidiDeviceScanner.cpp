/*
 * Searches for the instrument across several threads: the message thread opens the ports, the
 * scanner thread sends the requests and waits, and the service's input threads deliver the
 * answers. Each opened input has a listener that assembles SysEx messages for answerReceived(),
 * which checks them under resultLock and signals the waiting thread on the first match. A match or
 * the time-out leads to handleAsyncUpdate(), which closes the ports before telling the listeners.
 */
#include "midi/MidiDeviceScanner.h"

namespace midi
{
/** Gathers the SysEx messages of one open input and hands complete ones on. */
class MidiDeviceScanner::InputListener final : public CZTRMidiInputCallback
{
public:
    InputListener(MidiDeviceScanner& owner, int index) : scanner(owner), inputIndex(index) {}

    // A message may arrive in pieces, so the partial one is kept between calls. F0 starts afresh
    // and drops an unfinished message. F8, the MIDI clock, may come in the middle of SysEx and is
    // skipped, so F0 42 F8 50 F7 yields F0 42 50 F7. Another status byte, or a data byte once 64
    // bytes are held, discards the message, and what follows is ignored until the next F0.
    void midiBytesReceived(const std::uint8_t* bytes, size_t size) override
    {
        for (size_t i = 0; i < size; ++i)
        {
            const auto byte = bytes[i];
            if (byte == 0xF0)
                message.assign(1, byte);
            else if (byte == 0xF8)
                continue;
            else if (! message.empty() && byte < 0x80 && message.size() < 64)
                message.push_back(byte);
            else if (! message.empty() && byte == 0xF7)
            {
                message.push_back(byte);
                scanner.answerReceived(inputIndex, message);
                message.clear();
            }
            else
                message.clear();
        }
    }

private:
    MidiDeviceScanner& scanner;
    int inputIndex;
    std::vector<std::uint8_t> message;
};

MidiDeviceScanner::MidiDeviceScanner() : juce::Thread("MidiDeviceScannerThread") {}

MidiDeviceScanner::~MidiDeviceScanner()
{
    // The thread goes first, as run() uses the outputs and posts the update cancelled next. Inputs
    // close before their listeners are destroyed, because the connections call into them.
    stopThread(-1);
    cancelPendingUpdate();
    inputs.clear();
    inputListeners.clear();
    outputs.clear();
}

void MidiDeviceScanner::startScan(int newFamilyId, int newMemberId)
{
    {
        const std::lock_guard<std::mutex> lock(resultLock);
        familyId = newFamilyId;
        memberId = newMemberId;
    }
    timeout = 1500;
    if (! openAllDevices())
    {
        triggerAsyncUpdate(); // ends the scan without a search
        return;
    }
    juce::Thread::sleep(100);
    startThread();
}

bool MidiDeviceScanner::openAllDevices()
{
    if (! inputs.empty() && ! outputs.empty())
        return true;

    juce::Thread::sleep(100);
    auto& service = CZTRMidiService::get();
    const auto inputPorts = service.getInputPorts();
    const auto outputPorts = service.getOutputPorts();
    if (inputPorts.empty() || outputPorts.empty())
        return false;

    for (int index = 0; index < static_cast<int>(inputPorts.size()); ++index)
    {
        // The listener has to exist before the port opens, and goes away again if the port does
        // not open.
        auto listener = std::make_unique<InputListener>(*this, index);
        if (auto connection = service.openInput(index, *listener))
        {
            inputs.push_back(std::move(connection));
            inputListeners.push_back(std::move(listener));
            inputIndexes.push_back(index);
        }
    }
    for (int index = 0; index < static_cast<int>(outputPorts.size()); ++index)
    {
        if (auto connection = service.openOutput(index))
        {
            outputs.push_back(std::move(connection));
            // Outputs that fail to open leave gaps: with only ports 0 and 2 open, outputs[1]
            // belongs to index 2.
            outputIndexes.push_back(index);
        }
    }
    return true;
}

void MidiDeviceScanner::closeAllDevices()
{
    if (inputs.empty() || outputs.empty())
        return;
    juce::Thread::sleep(300);
    while (! inputs.empty())
        inputs.pop_back(); // last first
    inputListeners.clear();
    while (! outputs.empty())
        outputs.pop_back();
    inputIndexes.clear();
    outputIndexes.clear();
}

void MidiDeviceScanner::run()
{
    {
        const std::lock_guard<std::mutex> lock(resultLock);
        found = false;
        foundInputIndex = -1;
        foundOutputIndex = -1;
    }
    // An answer that came after the previous time-out can leave the event signalled, which would
    // end this wait at once.
    answered.reset();

    for (size_t i = 0; i < outputs.size(); ++i)
    {
        const std::uint8_t request[] = {0xF0, 0x42, 0x50, 0x00, static_cast<std::uint8_t>(outputIndexes[i] & 0x7F),
                                        0xF7};
        outputs[i]->send(request, sizeof(request));
    }

    answered.wait(timeout);
    triggerAsyncUpdate();
}

void MidiDeviceScanner::answerReceived(int inputIndex, const std::vector<std::uint8_t>& m)
{
    const std::lock_guard<std::mutex> lock(resultLock);
    if (found || m.size() != 15)
        return;
    if (m[0] != 0xF0 || m[1] != 0x42 || m[2] != 0x50 || m[3] != 0x01)
        return;
    // Both numbers come low byte first: m[6] = 5 and m[7] = 1 give 1 * 256 + 5 = 261.
    const int family = (m[7] & 0x7F) * 256 + (m[6] & 0x7F);
    const int member = (m[9] & 0x7F) * 256 + (m[8] & 0x7F);
    if (family != familyId || (memberId != -1 && member != memberId))
        return;

    foundInputIndex = inputIndex;
    foundOutputIndex = m[5] & 0x7F;
    found = true;
    answered.signal();
}

void MidiDeviceScanner::handleAsyncUpdate()
{
    closeAllDevices();
    notifyListeners([](MidiDeviceScannerListener& listener) { listener.scanFinished(); });
}

bool MidiDeviceScanner::isFound() const
{
    const std::lock_guard<std::mutex> lock(resultLock);
    return found;
}

int MidiDeviceScanner::getFoundInputIndex() const
{
    const std::lock_guard<std::mutex> lock(resultLock);
    return foundInputIndex;
}

int MidiDeviceScanner::getFoundOutputIndex() const
{
    const std::lock_guard<std::mutex> lock(resultLock);
    return foundOutputIndex;
}
} // namespace midi
