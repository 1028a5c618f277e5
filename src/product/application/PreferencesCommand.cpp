/*
 * Compares the port settings from before and after the editor to decide whether the MIDI ports
 * must be closed and reopened. The order is save, stop and close, apply, then open, so that the
 * ports are opened only after the new settings have been applied.
 */
#include "product/application/PreferencesCommand.h"

#include "midi/MidiDeviceManager.h"
#include "product/application/LibrarianPrompts.h"
#include "product/midi/MidiCommunicationManager.h"
#include "product/preferences/PreferencesData.h"
#include "product/preferences/PreferencesDataUpdater.h"

#include <tuple>

namespace x30417_application
{
namespace
{
auto portSettings()
{
    const auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    // The tuple holds copies, so the earlier snapshot stays as it was when the preferences change.
    // A missing scan setting counts as automatic.
    return std::make_tuple(preferences.getBool("MidiPortAutoScan", true), preferences.getString("MidiInPort", {}),
                           preferences.getString("MidiOutPort", {}));
}
} // namespace

bool editPreferences()
{
    const auto before = portSettings();
    if (! getPrompts().editPreferences())
        return false;

    x30417_preferences::PreferencesData::getInstance()->save();
    // When only the list font was changed, both tuples are equal and the open ports are left
    // alone.
    const bool portsChanged = portSettings() != before;
    auto& devices = *midi::MidiDeviceManager::getInstance();
    if (portsChanged)
    {
        x30417_midi::MidiCommunicationManager::getInstance()->stopBackgroundTransmission();
        devices.closePorts();
    }
    x30417_preferences::PreferencesDataUpdater().updateAndRescan();
    // In automatic mode the search's end opens the ports it found.
    if (portsChanged && ! devices.isAutoScan())
        devices.openPorts();
    return true;
}
} // namespace x30417_application
