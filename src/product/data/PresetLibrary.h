#pragma once

#include "data/Data.h"
#include "product/data/PresetData.h"

#include <vector>

namespace x30417_data
{
/** The presets loaded from the preset folder, in the order they were added. */
class PresetLibrary : public data::Data
{
public:
    PresetLibrary() = default;
    ~PresetLibrary() override = default;

    int getPresetCount() const noexcept { return static_cast<int>(presets.size()); }

    /** The preset at an index; an index out of range gives an empty placeholder
        preset of init programs. */
    PresetData& getPreset(int index);
    const PresetData& getPreset(int index) const;

    void addPreset(const PresetData& preset) { presets.push_back(preset); }
    void clear() { presets.clear(); }

private:
    std::vector<PresetData> presets;
    PresetData placeholder;
};
} // namespace x30417_data
