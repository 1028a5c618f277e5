#pragma once

#include "data/Singleton.h"
#include "product/data/LibraryData.h"
#include "product/data/PresetLibrary.h"

#include <juce_events/juce_events.h>

namespace x30417_data
{
/** Owns the library and the loaded presets for the whole run. Message thread only. */
class DataCenter : public Singleton<DataCenter>, public juce::DeletedAtShutdown
{
public:
    ~DataCenter() override = default;

    LibraryData& getLibrary() noexcept { return library; }
    PresetLibrary& getPresetLibrary() noexcept { return presets; }

private:
    friend class Singleton<DataCenter>;
    DataCenter() = default;

    LibraryData library;
    PresetLibrary presets;
};
} // namespace x30417_data
