#pragma once

#include "midi/MidiDeviceManager.h"

#include <juce_events/juce_events.h>

namespace x30417_application
{
/** Follows the device scans of the run: after each one the instrument's ports
    are opened. Registers with the device manager for its whole life, so the
    manager is the first global object of the run. Message thread only. */
class ApplicationStartupProcess : public midi::MidiDeviceManagerListener, private juce::AsyncUpdater
{
public:
    ApplicationStartupProcess();
    ~ApplicationStartupProcess() override;

    void deviceScanFinished() override;

    /** Starts the scan of the start-up when the preferences ask for automatic
        port search, and otherwise goes on at once with the named ports. */
    void startDeviceSearch();

    bool isStartupReceiveDone() const noexcept { return startupReceiveDone; }

private:
    void handleAsyncUpdate() override;

    bool startupReceiveDone = false;
};
} // namespace x30417_application
