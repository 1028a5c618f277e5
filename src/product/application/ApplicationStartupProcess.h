#pragma once

#include "midi/MidiDeviceManager.h"

#include <juce_events/juce_events.h>

#include <functional>

namespace x30417_application
{
/** Follows the device scans of the run: after each one the instrument's ports
    are opened, and after the first the library is received from the
    instrument, unless the command line opened a file or the preferences turn
    it off ("AutoReceive"). Registers with the device manager for its whole life, so the
    manager is the first global object of the run. Message thread only. */
class ApplicationStartupProcess : public midi::MidiDeviceManagerListener, private juce::AsyncUpdater
{
public:
    ApplicationStartupProcess();
    ~ApplicationStartupProcess() override;

    void deviceScanFinished() override;

    /** Starts the scan of the start-up when the preferences ask for automatic
        port search, and otherwise goes on at once with the named ports. Does
        nothing when a scan has already ended before the receive was set (the
        receive then follows that scan). */
    void startDeviceSearch();

    bool isStartupReceiveDone() const noexcept { return startupReceiveDone; }

    /** A file named on the command line was opened: the start-up receive
        would overwrite it. */
    void setFileOpenedFromCommandLine() noexcept { fileOpenedFromCommandLine = true; }
    bool isFileOpenedFromCommandLine() const noexcept { return fileOpenedFromCommandLine; }

    /** How the library is received at start-up (the interface invokes its
        receive command); nothing is received while none is set. */
    void setStartupReceive(std::function<void()> receive);

private:
    void handleAsyncUpdate() override;

    bool fileOpenedFromCommandLine = false;
    bool startupReceiveDone = false;
    bool scanFinishedBeforeReceiveSet = false;
    std::function<void()> startupReceive;
};
} // namespace x30417_application
