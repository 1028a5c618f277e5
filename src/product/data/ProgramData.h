#pragma once

#include "data/Data.h"
#include "data/SerializedData.h"
#include "product/data/ProgramInformation.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <string>

namespace x30417_data
{
constexpr int programBinarySize = 80;

using ProgramBinary = std::array<std::uint8_t, programBinarySize>;

/** The binary of the init program, named "init". */
extern const ProgramBinary initProgramBinary;

/** Beats per minute of the 256 repeat tempo indexes. */
extern const std::array<int, 256> repeatTempoTable;

/** One program: the 80-byte binary exactly as the instrument stores it, plus
    librarian-side metadata. The librarian reads a few fields of the binary for
    the program list and writes only the name; every other byte passes through
    unchanged. A default-constructed program is the init program. */
class ProgramData : public data::Data, public data::SerializableData
{
public:
    /** Offsets of the fields the librarian understands. */
    enum Offset : int
    {
        nameOffset = 16,
        nameLength = 16,
        tempoOffset = 42,
        scaleOffset = 56,
        vco1Offset = 57,
        vco2Offset = 58,
        repeatOffset = 63
    };

    ProgramData() = default;
    ProgramData(const ProgramData&) = default;
    ProgramData& operator=(const ProgramData&) = default;
    ~ProgramData() override = default;

    const ProgramBinary& getBinary() const noexcept { return binary; }

    /** Copies the first min(size, 80) bytes; a shorter block leaves the rest zero.
        The information is unchanged. */
    void setBinary(const juce::MemoryBlock& block);

    /** Resets the binary to the init template; the information is kept. */
    void initialise() noexcept { binary = initProgramBinary; }

    /** The name field up to the first zero byte; a byte of 0x80 or above ends it. */
    juce::String getName() const;

    /** Writes the first 16 characters (bytes) of the name, zero-padding the rest
        of the field. */
    void setName(const std::string& newName);

    /** 32, 16, 8, 4 or 2 for the octave codes 0 to 4, otherwise 0. */
    int getScale() const noexcept;

    juce::String getVco1Text() const;
    juce::String getVco2Text() const;
    /** "OFF", or the repeat tempo followed by " BPM". */
    juce::String getRepeatText() const;

    ProgramInformation& getInformation() noexcept { return information; }
    const ProgramInformation& getInformation() const noexcept { return information; }

    /** The "plxProg" container of this program. */
    std::unique_ptr<data::SerializedData> serialize() const override;
    /** True exactly when the container was read completely (result 0). */
    bool deserialize(const data::SerializedData& source) override;

private:
    ProgramBinary binary = initProgramBinary;
    ProgramInformation information;
};
} // namespace x30417_data
