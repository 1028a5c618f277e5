#pragma once

#include "midi/MidiTrafficLog.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace x30417_ui
{
/** The log of the MIDI monitor, alive for the whole process: the port
    driver's tap may still reach it just after the window closed. */
midi::MidiTrafficLog& getMidiTrafficLog();

/** The MIDI monitor: every message the librarian sends and receives, newest
    last (time, direction, port, length, the first bytes and what the message
    is), with the selected message unfolded in full below. Clear, Pause and
    Copy as text. The driver reports to it only while it is open. */
class MidiMonitorComponent : public juce::Component, private juce::TableListBoxModel, private juce::Timer
{
public:
    MidiMonitorComponent();
    ~MidiMonitorComponent() override;

    void resized() override;
    void paint(juce::Graphics&) override;

    /** Takes what arrived into the list (the window's timer does this ten times a second). */
    void refresh();
    juce::String getLogText() const;

    juce::TableListBox& getList() noexcept { return list; }
    juce::TextEditor& getDetail() noexcept { return detail; }
    juce::TextButton& getClearButton() noexcept { return clearButton; }
    juce::ToggleButton& getPauseToggle() noexcept { return pauseToggle; }
    juce::TextButton& getCopyButton() noexcept { return copyButton; }

    enum Column
    {
        timeColumn = 1,
        directionColumn,
        portColumn,
        lengthColumn,
        bytesColumn,
        kindColumn
    };

private:
    int getNumRows() override;
    void paintRowBackground(juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void timerCallback() override { refresh(); }

    const midi::MidiTrafficLog::Entry* entryAt(int row) const;
    juce::String portNameOf(const midi::MidiTrafficLog::Entry& entry) const;
    /** A row as one line of text: English, as copied for a report. */
    juce::String lineOf(int row) const;
    void readPortNames();
    void addColumns();
    void showCount();

    juce::TableListBox list{"Messages", this};
    juce::TextEditor detail{"Message"};
    juce::TextButton clearButton;
    juce::ToggleButton pauseToggle;
    juce::TextButton copyButton;
    juce::Label countLabel;
    juce::StringArray inputNames, outputNames; // by port number, read when the window opens and on Clear

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiMonitorComponent)
};

/** The window titled "Debug Window" (in Japanese, its Japanese name) around
    the monitor; closing it deletes it. */
class MidiMonitorWindow : public juce::DocumentWindow
{
public:
    MidiMonitorWindow();
    void closeButtonPressed() override;

    MidiMonitorComponent& getMonitor() noexcept { return monitor; }

    /** Opens the window unless it is open; brings it to the front either way. */
    static void open();
    /** The open window, or nullptr. */
    static MidiMonitorWindow* getOpenWindow();
    /** Closes the window soon (from its own close button). */
    static void close();
    /** Closes it at once (at shut-down). */
    static void closeNow();

private:
    MidiMonitorComponent monitor;
};
} // namespace x30417_ui
