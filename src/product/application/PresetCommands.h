#pragma once

#include <juce_core/juce_core.h>

namespace x30417_application
{
/** Installs the factory preset when the preset folder lists no preset. An
    archive that cannot be installed leaves the folder empty, so the next start
    tries again. Message thread only. */
void installFactoryPresetsIfNoneInstalled(const juce::MemoryBlock& factoryPresetFile);

/** Rebuilds the data center's preset list from the preset folder with every
    preset that can be read, and re-announces a current library slot. Returns
    the DataIDs of the installed presets that could not be read, and keeps
    them to be told. */
juce::StringArray reloadPresets();

/** Tells the user once, in an alert, which installed presets the last reload
    could not read; nothing when it read them all. Held back while an
    UnreadablePresetsHeldBack lives, and kept for a later call when another
    dialog refuses the alert. */
void tellUnreadablePresets();

/** Holds tellUnreadablePresets back while it lives: the start-up takes its
    command line while it loads the presets, and a command line is refused
    while a dialog shows, so the start-up tells them once it has taken it. */
class UnreadablePresetsHeldBack
{
public:
    UnreadablePresetsHeldBack();
    ~UnreadablePresetsHeldBack();
    UnreadablePresetsHeldBack(const UnreadablePresetsHeldBack&) = delete;
    UnreadablePresetsHeldBack& operator=(const UnreadablePresetsHeldBack&) = delete;
};
} // namespace x30417_application
