#pragma once

#include <juce_core/juce_core.h>

namespace x30417_preferences
{
/** Takes the MIDI port settings; the MIDI device manager installs one. */
class MidiPortSettingsTarget
{
public:
    virtual ~MidiPortSettingsTarget() = default;
    virtual void useAutomaticPortSearch() = 0;
    virtual void useManualPorts(const juce::String& inputName, const juce::String& outputName) = 0;
    virtual void startPortSearch() = 0;
};

/** Takes the font height of the program and preset lists; the font library
    installs one. */
class ListFontTarget
{
public:
    virtual ~ListFontTarget() = default;
    virtual void setListFontHeight(float height) = 0;
};

/** Applies the stored settings to the parts of the system that use them and
    announces the change. Created on the stack; message thread only. */
class PreferencesDataUpdater
{
public:
    static void setMidiPortSettingsTarget(MidiPortSettingsTarget* target) noexcept;
    static void setListFontTarget(ListFontTarget* target) noexcept;
    static MidiPortSettingsTarget* getMidiPortSettingsTarget() noexcept;
    static ListFontTarget* getListFontTarget() noexcept;

    /** The list font height for a row height: 60 % of it, truncated (25 gives 15). */
    static int listFontHeightForRowHeight(int rowHeight) noexcept;

    void updateMidiPorts();
    void updateFontSize();
    void update();
    void updateAndRescan();
};
} // namespace x30417_preferences
