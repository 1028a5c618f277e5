#pragma once

#include "product/data/LibraryData.h"
#include "product/data/ProgramData.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace x30417_data
{
/** What differs between two programs as they are on the instrument, in words,
    in this order: "name" (bytes 16 to 31, the whole field), "VCO1" (byte 57),
    "VCO2" (byte 58), "scale" (byte 56), "repeat" (byte 63 and the tempo index,
    bits 6 to 13 of the tempo word at bytes 42 and 43) and "other parameters"
    (any other bit of the 80 bytes). Each word stands for the bits its column
    of the program list is read from, so one changed byte may give two words
    (byte 42 holds tempo index bits and bits of no named field). The
    programmer and comment are not compared: they never reach the instrument.
    Equal programs give an empty list. */
juce::StringArray getProgramDifferences(const ProgramData& left, const ProgramData& right);

/** The words for display, separated by ", ". */
juce::String joinProgramDifferences(const juce::StringArray& differences);

/** One slot of two libraries side by side. */
struct SlotComparison
{
    int slot = 0;
    juce::String leftName, rightName;
    juce::StringArray differences; ///< empty when the programs are equal on the instrument

    bool differs() const { return ! differences.isEmpty(); }
};

/** The 14 slots of two libraries compared, in slot order. */
std::vector<SlotComparison> compareLibraries(const LibraryData& left, const LibraryData& right);

/** The slots that differ, in order. */
std::vector<int> getDifferingSlots(const std::vector<SlotComparison>& comparison);
} // namespace x30417_data
