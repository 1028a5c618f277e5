/*
 * Gives range-checked access to the program slots and passes whole-library reading and writing to
 * the serializer classes, reducing their result code to a bool.
 */
#include "product/data/LibraryData.h"

#include "product/data/LibraryDataSerializer.h"
#include "product/data/ProgramDataSerializer.h"

#include <cstdio>

namespace x30417_data
{
juce::String getSlotLabel(int slot)
{
    if (slot < 0 || slot >= slotCount)
        return {};
    // Slot 7 gives 7 - 6 = 1, hence "B1".
    return slot < 7 ? "A" + juce::String(slot + 1) : "B" + juce::String(slot - 6);
}

ProgramData& LibraryData::getProgram(int slot)
{
    // As unsigned, -1 becomes a huge number, so a single comparison rejects both ends of the
    // range.
    if (static_cast<unsigned>(slot) < static_cast<unsigned>(slotCount))
        return programs[static_cast<size_t>(slot)];

    std::printf("Program Number Error: %d\n", slot);
    return spare;
}

const ProgramData& LibraryData::getProgram(int slot) const { return const_cast<LibraryData*>(this)->getProgram(slot); }

void LibraryData::initialiseAll() noexcept
{
    for (auto& program : programs)
        program.initialise();
}
std::unique_ptr<data::SerializedData> LibraryData::serialize() const
{
    return LibraryDataSerializer(*this).serialize();
}

bool LibraryData::deserialize(const data::SerializedData& source)
{
    return LibraryDataDeserializer(*this).deserialize(source) == DeserializeOk;
}
} // namespace x30417_data
