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
    juce::String source;  ///< the preset's name, the file's name or the backup's date and time
};

/** The words of the places that are not a file of the user's own. */
struct PlaceWords
{
    juce::String backup = "Backup";        ///< before the backup's date and time
    juce::String library = "Open library"; ///< the library the librarian has open
};

/** Where a program is, as "Found in" and the command line show it: "Live
    Set.plxlib A3", "Factory Programs [012]", "Backup 2027-01-04 21:02:07 B1",
    "Open library A3"; a program file by its name alone. */
juce::String describePlace(const FoundProgram& found, const PlaceWords& words = {});

using FoundPrograms = std::vector<FoundProgram>;
} // namespace x30417_find
