#pragma once

#include "product/preferences/PreferencesDataUpdater.h"

namespace x30417_midi
{
/** Applies the MIDI port preferences to the device manager. */
class MidiPortSettingsApplier final : public x30417_preferences::MidiPortSettingsTarget
{
public:
    void useAutomaticPortSearch() override;
    void useManualPorts(const juce::String& inputName, const juce::String& outputName) override;
    void startPortSearch() override;
};
} // namespace x30417_midi
