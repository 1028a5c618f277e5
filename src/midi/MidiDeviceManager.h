#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"
#include "midi/MidiDeviceScanner.h"
#include "platform/midi/CZTRMidi.h"

#include <juce_events/juce_events.h>

namespace midi
{
class MidiDeviceManagerListener
{
public:
    virtual void deviceScanStarted() {}
    /** Message thread: a device scan has ended, whether the instrument was found or not. */
    virtual void deviceScanFinished() {}
    virtual ~MidiDeviceManagerListener() = default;
    /** Message thread: the instrument's ports were opened or closed. */
    virtual void portsOpenedOrClosed() {}
};

/** False from startScan() until the scan has ended; the application does not
    quit meanwhile. Message thread only. */
extern bool scanIdle;

/** The one owner of the MIDI connection to the instrument: the port driver,
    and which ports lead to the instrument, found by the device search
    (automatic mode) or named in the preferences (manual mode). Message thread
    only, except getDriver() for the communication threads. */
class MidiDeviceManager : public Singleton<MidiDeviceManager>,
                          public ListenerHolder<MidiDeviceManagerListener>,
                          private MidiDeviceScannerListener,
                          public juce::DeletedAtShutdown
{
public:
    ~MidiDeviceManager() override;

    void setFamilyId(int id) noexcept { familyId = id; }
    void setMemberId(int id) noexcept { memberId = id; }
    int getFamilyId() const noexcept { return familyId; }
    int getMemberId() const noexcept { return memberId; }

    void setAutoScan(bool automatic) noexcept { autoScan = automatic; }
    bool isAutoScan() const noexcept { return autoScan; }
    void setMidiInPortName(const juce::String& name) { inPortName = name; }
    void setMidiOutPortName(const juce::String& name) { outPortName = name; }

    void startScan();
    /** True when both ports are open. In automatic mode before the first scan
        has ended, starts one and returns false. */
    bool openPorts();
    void closePorts();
    bool arePortsOpen() const noexcept { return portsOpen; }
    /** The system's names of the ports in use; empty while they are closed. */
    const juce::String& getOpenInputPortName() const noexcept { return openInputName; }
    const juce::String& getOpenOutputPortName() const noexcept { return openOutputName; }
    /** True while both ports are open and the system still lists the output
        (an unplugged instrument leaves its ports open but gone). */
    bool isInstrumentListed() const;
    bool isScanDone() const noexcept { return scanDone; }

    int getMidiInPortIndex() const;
    int getMidiOutPortIndex() const;
    bool isDeviceFound() const;

    CZTRMidi& getDriver() noexcept { return driver; }
    MidiDeviceScanner& getScanner() noexcept { return scanner; }

private:
    friend class Singleton<MidiDeviceManager>;
    MidiDeviceManager();

    void scanFinished() override;
    static int indexOfName(const std::vector<CZTRMidiPortInfo>& ports, const juce::String& name);

    MidiDeviceScanner scanner;
    CZTRMidi driver;
    int familyId = -1;
    int memberId = -1;
    bool portsOpen = false;
    bool autoScan = true;
    bool scanDone = false;
    juce::String inPortName;
    juce::String outPortName;
    juce::String openInputName;
    juce::String openOutputName;
};
} // namespace midi
