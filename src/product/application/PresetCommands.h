#pragma once

#include <juce_core/juce_core.h>

namespace x30417_application
{
/** Installs the factory preset when the preset folder lists no preset. An
    archive that cannot be installed leaves the folder empty, so the next start
    tries again. Message thread only. */
void installFactoryPresetsIfNoneInstalled(const juce::MemoryBlock& factoryPresetFile);

/** Rebuilds the data center's preset list from the preset folder, stopping at
    the first preset that cannot be read (its read result is returned). After a
    complete reload a current library slot is re-announced. */
int reloadPresets();
} // namespace x30417_application
