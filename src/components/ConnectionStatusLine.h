#pragma once

#include "midi/MidiDeviceManager.h"
#include "ui/ModalDialogState.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One line under the file browser that says whether the instrument is
    connected, and over which ports, or what to do when it is not. It reads
    the device manager again when the ports open or close, when a search
    starts or ends and when a dialog closes (a transfer that found the
    instrument gone has just ended); nothing runs in between. */
class ConnectionStatusLine : public juce::Component,
                             public juce::SettableTooltipClient,
                             private midi::MidiDeviceManagerListener,
                             private ui::ModalDialogStateObserver
{
public:
    ConnectionStatusLine();
    ~ConnectionStatusLine() override;

    enum class State
    {
        searching,
        connected,
        disconnected, ///< ports open, but the instrument has gone from the system
        notConnected
    };

    /** The line's text for a state and the ports in use (any of them empty). */
    static juce::String textFor(State state, const juce::String& inputPort, const juce::String& outputPort);

    juce::String getText() const { return text; }
    void refresh();

    void paint(juce::Graphics&) override;

private:
    void deviceScanStarted() override { refresh(); }
    void deviceScanFinished() override { refresh(); }
    void portsOpenedOrClosed() override { refresh(); }
    void modalDialogStateChanged() override;

    juce::String text;
    State state = State::notConnected;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ConnectionStatusLine)
};
