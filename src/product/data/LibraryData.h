#pragma once

#include "data/Data.h"
#include "data/SerializedData.h"
#include "product/data/ProgramData.h"

#include <array>

namespace x30417_data
{
constexpr int slotCount = 14;

/** The label the user sees for a slot: A1 to A7 for slots 0 to 6, B1 to B7 for
    slots 7 to 13, empty for any other number. */
juce::String getSlotLabel(int slot);

/** The in-memory image of the instrument's 14 program slots (0-based). */
class LibraryData : public data::Data, public data::SerializableData
{
public:
    LibraryData() = default;
    LibraryData(const LibraryData&) = default;
    LibraryData& operator=(const LibraryData&) = default;
    ~LibraryData() override = default;

    /** The program in a slot. Any number outside 0 to 13 prints
        "Program Number Error: %d" and gives a spare program that is not part
        of the library, so a stray access can harm nothing. */
    ProgramData& getProgram(int slot);
    const ProgramData& getProgram(int slot) const;

    /** Resets the 14 binaries to the init template; metadata is kept. */
    void initialiseAll() noexcept;

    /** The "plxLibD" container of the 14 slots. */
    std::unique_ptr<data::SerializedData> serialize() const override;
    /** True exactly when the container was read completely (result 0). */
    bool deserialize(const data::SerializedData& source) override;

private:
    std::array<ProgramData, slotCount> programs;
    ProgramData spare;
};
} // namespace x30417_data
