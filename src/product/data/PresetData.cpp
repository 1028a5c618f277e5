/*
 * Holds the range rules of a preset: lookups outside the program list go to a spare, and an
 * unusable program count reads as the full size.
 */
#include "product/data/PresetData.h"

#include <cstdio>

namespace x30417_data
{
int PresetInformation::getNumberOfProgramsInUse() const noexcept
{
    return numOfProg >= 1 && numOfProg <= presetProgramCount ? numOfProg : presetProgramCount;
}

// The list gets its full size here, and getProgram checks against that constant rather than the
// vector's size.
PresetData::PresetData() : programs(static_cast<size_t>(presetProgramCount)) {}

ProgramData& PresetData::getProgram(int index)
{
    if (static_cast<unsigned>(index) < static_cast<unsigned>(presetProgramCount))
        return programs[static_cast<size_t>(index)];

    std::printf("Preset Program Number Error: %d\n", index);
    return spare;
}

const ProgramData& PresetData::getProgram(int index) const { return const_cast<PresetData*>(this)->getProgram(index); }

void PresetData::initialiseAll()
{
    for (auto& program : programs)
        program.initialise();
    information.clear();
}
} // namespace x30417_data
