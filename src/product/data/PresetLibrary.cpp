/*
 * Looks up presets by index; a reference to a listed preset holds only until addPreset or clear
 * changes the vector.
 */
#include "product/data/PresetLibrary.h"

namespace x30417_data
{
PresetData& PresetLibrary::getPreset(int index)
{
    if (index < 0 || index >= getPresetCount())
        return placeholder;
    return presets[static_cast<size_t>(index)];
}

const PresetData& PresetLibrary::getPreset(int index) const
{
    return const_cast<PresetLibrary*>(this)->getPreset(index);
}
} // namespace x30417_data
