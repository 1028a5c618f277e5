#pragma once

#include "product/find/FoundProgram.h"

#include <vector>

namespace x30417_find
{
/** How many bytes outside the name (bytes 16 to 31) differ between two
    programs (0 to 64). The programmer and the comment are never compared. */
int countDifferingBytes(const x30417_data::ProgramBinary& a, const x30417_data::ProgramBinary& b) noexcept;

/** True for a program equal to the init template apart from its name: it says
    nothing about a user's sounds, so it is never grouped or ranked. */
bool isInitSound(const x30417_data::ProgramBinary& binary) noexcept;

/** One set of the same sound: indexes into the found programs, in the order
    they were found. */
using DuplicateGroup = std::vector<size_t>;

/** The groups of the same sound (equal apart from the name), in the order of
    their first member: a sound held by at least two programs of files or
    installed presets, with every backup and open-library program of it
    joined. Init sounds are left out. */
std::vector<DuplicateGroup> findDuplicateGroups(const std::vector<const FoundProgram*>& found);

/** Every found program but the init sounds, the closest to `reference` first
    (fewest differing bytes outside the name), found order among equals. */
std::vector<size_t> orderBySimilarity(const std::vector<const FoundProgram*>& found,
                                      const x30417_data::ProgramBinary& reference);
} // namespace x30417_find
