#pragma once

#include "product/data/ProgramData.h"

#include <juce_core/juce_core.h>

#include <memory>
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

/** What the programs found in one place share: one file, one installed
    preset or the open library. */
struct FoundSource
{
    Origin origin = Origin::file;
    juce::File file;      ///< the file read; none for the open library and installed presets
    juce::String name;    ///< the preset's name, the file's name or the backup's date and time
    int presetIndex = -1; ///< an installed preset's index among the installed presets
};

/** One program found: its 80 bytes, its author and where it is. Kept small, as
    a collection holds tens of thousands: the comment is not kept (what a
    result loads is read again where it was found). */
struct FoundProgram
{
    x30417_data::ProgramBinary binary = x30417_data::initProgramBinary;
    juce::String author;
    const FoundSource* source = nullptr; ///< shared with the other programs of its place
    int number = 0;                      ///< its slot (0 to 13) or its number in a preset (0 to 499)

    Origin getOrigin() const noexcept { return source != nullptr ? source->origin : Origin::file; }
    /** The program as the librarian holds one: the bytes and the author. */
    x30417_data::ProgramData toProgram() const;
    juce::String getName() const { return toProgram().getName(); }
};

using FoundPrograms = std::vector<FoundProgram>;

/** The programs of one place with their source. Never changed once made, and
    shared: a scan keeps it to read the file again only after a change, and a
    search shows it, without a copy. */
class FoundBatch
{
public:
    /** `authors`, when given, pools the authors' texts: a collection has few authors and many programs. */
    FoundBatch(FoundSource where, const std::vector<std::pair<int, x30417_data::ProgramData>>& programs,
               juce::StringPool* authors = nullptr);
    FoundBatch(const FoundBatch&) = delete;
    FoundBatch& operator=(const FoundBatch&) = delete;

    const FoundSource& getSource() const noexcept { return source; }
    const FoundPrograms& getPrograms() const noexcept { return programs; }

private:
    FoundSource source;
    FoundPrograms programs;
};

using FoundBatches = std::vector<std::shared_ptr<const FoundBatch>>;

/** Every program of the batches, in their order. */
std::vector<const FoundProgram*> listPrograms(const FoundBatches& batches);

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
} // namespace x30417_find
