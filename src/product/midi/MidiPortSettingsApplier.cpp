/*
 * Forwards the port preferences to the shared device manager and keeps no state of its own.
 * Choosing manual ports switches the automatic search off first, then sets the input and output
 * names.
 */
#include "product/midi/MidiPortSettingsApplier.h"

#include "midi/MidiDeviceManager.h"

namespace x30417_midi
{
void MidiPortSettingsApplier::useAutomaticPortSearch() { midi::MidiDeviceManager::getInstance()->setAutoScan(true); }

void MidiPortSettingsApplier::useManualPorts(const juce::String& inputName, const juce::String& outputName)
{
    auto& manager = *midi::MidiDeviceManager::getInstance();
    manager.setAutoScan(false);
    manager.setMidiInPortName(inputName);
    manager.setMidiOutPortName(outputName);
}

void MidiPortSettingsApplier::startPortSearch() { midi::MidiDeviceManager::getInstance()->startScan(); }
} // namespace x30417_midi
