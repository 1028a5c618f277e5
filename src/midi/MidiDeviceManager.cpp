/*
 * Opens and closes the instrument's input and output as a pair and tells the listeners about it.
 * In automatic mode the ports come from a finished scan: startScan clears scanDone, scanFinished
 * sets it, and only then can openPorts succeed. In manual mode the stored names are looked up in
 * the system's current port lists. portsOpen is set only when both directions are open, and the
 * other methods rely on that.
 */
#include "midi/MidiDeviceManager.h"

namespace midi
{
bool scanIdle = true;

MidiDeviceManager::MidiDeviceManager()
{
    scanner.addListener(this);
    driver.Create("MidiDevice");
}

MidiDeviceManager::~MidiDeviceManager()
{
    // Stops listening before the members go, and closes the ports before the driver is released.
    scanner.removeListener(this);
    closePorts();
    driver.Release();
}

void MidiDeviceManager::startScan()
{
    // Both flags change before the scanner starts, so that they already say "scanning" when the
    // listeners are told.
    scanDone = false;
    scanIdle = false;
    scanner.startScan(familyId, memberId);
    notifyListeners([](MidiDeviceManagerListener& listener) { listener.deviceScanStarted(); });
}

void MidiDeviceManager::scanFinished()
{
    scanDone = true;
    scanIdle = true;
    notifyListeners([](MidiDeviceManagerListener& listener) { listener.deviceScanFinished(); });
}

// Takes the first port whose name matches exactly, so of two ports with the same name the second
// is never chosen. Gives -1 when there is none.
int MidiDeviceManager::indexOfName(const std::vector<CZTRMidiPortInfo>& ports, const juce::String& name)
{
    for (size_t i = 0; i < ports.size(); ++i)
        if (ports[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool MidiDeviceManager::openPorts()
{
    if (portsOpen)
        return true;

    int inputIndex = -1;
    int outputIndex = -1;
    if (autoScan)
    {
        // The caller has to call again after deviceScanFinished. Once a scan has ended without a
        // find, further calls just return false; a new search needs startScan().
        if (! scanDone)
        {
            startScan();
            return false;
        }
        inputIndex = scanner.getFoundInputIndex();
        outputIndex = scanner.getFoundOutputIndex();
        if (inputIndex == -1 || outputIndex == -1 || ! driver.MidiInOpen(inputIndex))
            return false;
    }
    else
    {
        if (! driver.MidiInOpenByName(inPortName))
            return false;
        inputIndex = indexOfName(CZTRMidiService::get().getInputPorts(), inPortName);
        outputIndex = indexOfName(CZTRMidiService::get().getOutputPorts(), outPortName);
        // The input is open by now. Closing it again on every failure keeps a half-open pair from
        // being left behind.
        if (outputIndex == -1)
        {
            driver.MidiInClose();
            return false;
        }
    }

    if (! driver.MidiOutOpen(outputIndex))
    {
        driver.MidiInClose();
        return false;
    }
    portsOpen = true;
    // The lists are read anew and may have become shorter since the index was found: index 2 in a
    // list of two ports gives an empty name instead of reading past the end.
    const auto nameAt = [](const std::vector<CZTRMidiPortInfo>& ports, int index)
    {
        return index >= 0 && index < static_cast<int>(ports.size()) ? ports[static_cast<size_t>(index)].name
                                                                    : juce::String();
    };
    openInputName = nameAt(CZTRMidiService::get().getInputPorts(), inputIndex);
    openOutputName = nameAt(CZTRMidiService::get().getOutputPorts(), outputIndex);
    notifyListeners([](MidiDeviceManagerListener& listener) { listener.portsOpenedOrClosed(); });
    return true;
}

bool MidiDeviceManager::isInstrumentListed() const
{
    return portsOpen && indexOfName(CZTRMidiService::get().getOutputPorts(), openOutputName) != -1;
}

void MidiDeviceManager::closePorts()
{
    // Closing twice does nothing and sends no second notice, so the destructor can call this in
    // any state.
    if (! portsOpen)
        return;
    driver.RemoveAllListeners();
    driver.MidiInClose();
    driver.MidiOutClose();
    portsOpen = false;
    openInputName.clear();
    openOutputName.clear();
    notifyListeners([](MidiDeviceManagerListener& listener) { listener.portsOpenedOrClosed(); });
}

int MidiDeviceManager::getMidiInPortIndex() const
{
    if (autoScan)
        return scanDone ? scanner.getFoundInputIndex() : -1;
    return indexOfName(CZTRMidiService::get().getInputPorts(), inPortName);
}

int MidiDeviceManager::getMidiOutPortIndex() const
{
    if (autoScan)
        return scanDone ? scanner.getFoundOutputIndex() : -1;
    return indexOfName(CZTRMidiService::get().getOutputPorts(), outPortName);
}

// Manual mode searches for nothing, so it counts as found; the communication dialog then reports a
// port that failed to open instead.
bool MidiDeviceManager::isDeviceFound() const { return ! autoScan || scanner.isFound(); }
} // namespace midi
