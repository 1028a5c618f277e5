#pragma once

#include "product/data/ProgramData.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace x30417_find
{
/** Where a found program came from. */
enum class Origin
{
    installedPreset,
    backup,
    currentLibrary,
    file
};

/** One program found in the user's collection, with where it is. */
struct FoundProgram
{
    x30417_data::ProgramData program;
    Origin origin = Origin::file;
    juce::File file;      ///< the file it was read from; none for the current library
    int number = 0;       ///< its slot (0 to 13) or its number in a preset (0 to 499)
    int presetIndex = -1; ///< an installed preset's index among the installed presets
    juce::String place;   ///< where it is, as "Found in" shows it
};

using FoundPrograms = std::vector<FoundProgram>;
} // namespace x30417_find
