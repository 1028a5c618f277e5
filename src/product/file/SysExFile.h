#pragma once

#include "product/data/ProgramData.h"

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

namespace x30417_file
{
/** What a file of system-exclusive messages (".syx") holds for the librarian. */
struct SysExImport
{
    struct Problem
    {
        size_t offset; // of the message (or stray byte) in the file
        juce::String description;
    };

    /** Programs by program number. */
    std::map<int, x30417_data::ProgramData> programs;
    std::vector<Problem> problems;
};

/** Reads a concatenation of system-exclusive messages. Program dumps are placed
    by their program number; current-program dumps fill the numbers no program
    dump took, from 0 up, in the order they come. Messages of other kinds are
    ignored; broken messages, messages of other devices, stray bytes and
    numbers from `capacity` up are reported with their offset. */
SysExImport importSysEx(const juce::MemoryBlock& bytes, int capacity, int familyId);

/** One program dump per program, with its program number, in number order. */
juce::MemoryBlock exportSysEx(const std::map<int, x30417_data::ProgramData>& programs, int channel, int familyId);
} // namespace x30417_file
