#pragma once

#include "product/find/FoundProgram.h"

#include <vector>

namespace x30417_find
{
/** Programs that are the same sound: equal in all 80 bytes apart from the name
    (bytes 16 to 31). The programmer and the comment are not compared. */
bool isSameSound(const x30417_data::ProgramData& a, const x30417_data::ProgramData& b) noexcept;

/** True for a program equal to the init template apart from its name: it says
    nothing about a user's sounds, so it is never grouped or ranked. */
bool isInitSound(const x30417_data::ProgramData& program) noexcept;

/** How many bytes outside the name differ between two programs (0 to 64). */
int countDifferingBytes(const x30417_data::ProgramData& a, const x30417_data::ProgramData& b) noexcept;

/** One set of the same sound: indexes into the found programs, in the order
    they were found. */
using DuplicateGroup = std::vector<size_t>;

/** The groups of the same sound, in the order of their first member: a sound
    held by at least two programs of files or installed presets, with every
    backup and current-library program of it joined. Init sounds are left out. */
std::vector<DuplicateGroup> findDuplicateGroups(const FoundPrograms& found);

/** Every found program but the init sounds, the closest to `reference` first
    (fewest differing bytes outside the name), found order among equals. */
std::vector<size_t> orderBySimilarity(const FoundPrograms& found, const x30417_data::ProgramData& reference);
} // namespace x30417_find
