/*
 * Finds which bits differ between two programs and sorts them under display words. The binaries
 * are combined by XOR, each named field claims its bits through a mask, and whatever is left over
 * counts as other parameters. Library comparison repeats this for each slot and keeps one row per
 * slot, from which the differing slot numbers are then picked.
 */
#include "product/data/ProgramComparison.h"

#include <algorithm>

namespace x30417_data
{
namespace
{
using BitMask = std::array<std::uint8_t, programBinarySize>;

// A display word and the bits it answers for, with a 1 for each bit that belongs to the field.
struct Field
{
    const char* word;
    BitMask mask;
};

BitMask bytes(int offset, int length)
{
    BitMask mask{};
    for (int i = offset; i < offset + length; ++i)
        mask[static_cast<size_t>(i)] = 0xFF;
    return mask;
}

BitMask repeatBits()
{
    auto mask = bytes(ProgramData::repeatOffset, 1);
    // The tempo index is bits 6 to 13 of the little-endian tempo word.
    mask[ProgramData::tempoOffset] = 0xC0;
    // Word bits 8 to 13 are bits 0 to 5 of the high byte, hence 0x3F; 0xC0 takes bits 6 and 7 of
    // the low byte.
    mask[ProgramData::tempoOffset + 1] = 0x3F;
    return mask;
}

const std::array<Field, 5>& namedFields()
{
    // Built once, on the first call. The order of the entries is the order of the words in the
    // result.
    static const std::array<Field, 5> fields{{
        {"name", bytes(ProgramData::nameOffset, ProgramData::nameLength)},
        {"VCO1", bytes(ProgramData::vco1Offset, 1)},
        {"VCO2", bytes(ProgramData::vco2Offset, 1)},
        {"scale", bytes(ProgramData::scaleOffset, 1)},
        {"repeat", repeatBits()},
    }};
    return fields;
}
} // namespace

juce::StringArray getProgramDifferences(const ProgramData& left, const ProgramData& right)
{
    BitMask changed{};
    for (size_t i = 0; i < changed.size(); ++i)
        changed[i] = static_cast<std::uint8_t>(left.getBinary()[i] ^ right.getBinary()[i]);

    juce::StringArray differences;
    BitMask unexplained = changed;
    for (const auto& field : namedFields())
    {
        bool differs = false;
        for (size_t i = 0; i < changed.size(); ++i)
        {
            differs = differs || (changed[i] & field.mask[i]) != 0;
            // Runs for every byte, so the loop must not stop at the first difference. If byte 42
            // changes from 0x00 to 0x41, "repeat" claims 0x40 and the remaining 0x01 yields "other
            // parameters".
            unexplained[i] = static_cast<std::uint8_t>(unexplained[i] & ~field.mask[i]);
        }
        if (differs)
            differences.add(field.word);
    }
    if (std::any_of(unexplained.begin(), unexplained.end(), [](std::uint8_t bits) { return bits != 0; }))
        differences.add("other parameters");
    return differences;
}

juce::String joinProgramDifferences(const juce::StringArray& differences) { return differences.joinIntoString(", "); }
std::vector<SlotComparison> compareLibraries(const LibraryData& left, const LibraryData& right)
{
    std::vector<SlotComparison> comparison;
    for (int slot = 0; slot < slotCount; ++slot)
    {
        const auto& a = left.getProgram(slot);
        const auto& b = right.getProgram(slot);
        // The names shown end at the first zero byte, while the "name" word covers the whole
        // field, so a row can show equal names and still list "name".
        comparison.push_back({slot, a.getName(), b.getName(), getProgramDifferences(a, b)});
    }
    return comparison;
}

std::vector<int> getDifferingSlots(const std::vector<SlotComparison>& comparison)
{
    std::vector<int> slots;
    for (const auto& row : comparison)
        if (row.differs())
            slots.push_back(row.slot);
    return slots;
}
} // namespace x30417_data
