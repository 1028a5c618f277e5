/*
 * Interprets and edits the fixed-size program binary in place. The getters decode single bytes or
 * bit groups at the offsets from the header on each call, with no cached copy, so a change made by
 * setBinary or setName shows at once. Codes outside a known range give a fallback instead of an
 * out-of-range table access. Container reading and writing is left to the program serializer.
 */
#include "product/data/ProgramData.h"

#include "product/data/ProgramDataSerializer.h"

#include <algorithm>

namespace x30417_data
{
// clang-format off
const ProgramBinary initProgramBinary{
    0x50, 0x52, 0x4F, 0x47, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x69, 0x6E, 0x69, 0x74, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xFF, 0x3F, 0xFF, 0x3F,
    0xFF, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x20,
    0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x48, 0x07, 0x02, 0x0A, 0x03, 0x03, 0x03, 0x00,
};

// Runs from 30 at index 0 to 360 at index 255. With 256 entries, every 8-bit index is valid.
const std::array<int, 256> repeatTempoTable{
     30,  31,  33,  34,  35,  36,  38,  39,  40,  42,  43,  44,  45,  47,  48,  49,
     51,  52,  53,  54,  56,  57,  58,  60,  61,  62,  63,  65,  66,  67,  69,  70,
     71,  72,  74,  75,  76,  78,  79,  80,  81,  83,  84,  85,  87,  88,  89,  90,
     92,  93,  94,  96,  97,  98,  99, 101, 102, 103, 105, 106, 107, 108, 110, 111,
    112, 114, 115, 116, 117, 119, 120, 121, 123, 124, 125, 126, 128, 129, 130, 132,
    133, 134, 136, 137, 138, 139, 141, 142, 143, 145, 146, 147, 149, 150, 151, 152,
    154, 155, 156, 158, 159, 160, 162, 163, 164, 165, 167, 168, 169, 171, 172, 173,
    174, 176, 177, 178, 180, 181, 182, 184, 185, 186, 187, 189, 190, 191, 193, 194,
    195, 197, 198, 199, 200, 202, 203, 204, 206, 207, 208, 210, 211, 212, 213, 215,
    216, 217, 219, 220, 221, 222, 224, 225, 226, 228, 229, 230, 232, 233, 234, 235,
    237, 238, 239, 241, 242, 243, 245, 246, 247, 248, 250, 251, 252, 254, 255, 256,
    258, 259, 260, 261, 263, 264, 265, 267, 268, 269, 270, 272, 273, 274, 276, 277,
    278, 280, 281, 282, 283, 285, 286, 287, 289, 290, 291, 293, 294, 295, 296, 298,
    299, 300, 302, 303, 304, 306, 307, 308, 309, 311, 312, 313, 315, 316, 317, 318,
    320, 321, 322, 324, 325, 326, 328, 329, 330, 331, 333, 334, 335, 337, 338, 339,
    341, 342, 343, 344, 346, 347, 348, 350, 351, 352, 354, 355, 356, 357, 359, 360,
};
// clang-format on

namespace
{
// Codes 0 to 5 select a text; 6 and above give "N.A.".
const char* textForCode(std::uint8_t code, const std::array<const char*, 6>& texts)
{
    return code < texts.size() ? texts[code] : "N.A.";
}
} // namespace

void ProgramData::setBinary(const juce::MemoryBlock& block)
{
    // Clearing first matters for short blocks: after a 20-byte block, bytes 20 to 79 are zero, not
    // the init values.
    binary.fill(0);
    const auto count = std::min(block.getSize(), binary.size());
    std::copy_n(static_cast<const std::uint8_t*>(block.getData()), count, binary.begin());
}

juce::String ProgramData::getName() const
{
    const auto* first = binary.data() + nameOffset;
    // The search is bounded by the field because a 16-character name has no zero byte after it.
    // Stopping at 0x80 means only ASCII bytes reach the string.
    const auto* end =
        std::find_if(first, first + nameLength, [](std::uint8_t byte) { return byte == 0 || byte >= 0x80; });
    return juce::String(reinterpret_cast<const char*>(first), static_cast<size_t>(end - first));
}

void ProgramData::setName(const std::string& newName)
{
    auto* field = binary.data() + nameOffset;
    // Without this, writing "ab" over "init" would read back as "abit".
    std::fill_n(field, nameLength, std::uint8_t{0});
    const auto count = std::min(newName.size(), static_cast<size_t>(nameLength));
    std::transform(newName.begin(), newName.begin() + static_cast<std::ptrdiff_t>(count), field,
                   [](char c) { return static_cast<std::uint8_t>(c); });
}

int ProgramData::getScale() const noexcept
{
    static constexpr std::array<int, 5> scales{32, 16, 8, 4, 2};
    const auto code = binary[scaleOffset];
    // The init program holds code 2 here, which gives 8.
    return code < scales.size() ? scales[code] : 0;
}

juce::String ProgramData::getVco1Text() const
{
    return textForCode(binary[vco1Offset], {"TRI.", "SQU.", "SAW", "CHO1", "CHO2", "MUTE"});
}

juce::String ProgramData::getVco2Text() const
{
    return textForCode(binary[vco2Offset], {"DUET", "MOD1", "MOD2", "MOD3", "NOISE1", "NOISE2"});
}

juce::String ProgramData::getRepeatText() const
{
    if (binary[repeatOffset] == 0)
        return "OFF";

    // The low byte comes first. Bytes 0x40 and 0x01 make 0x0140, or 320; shifted right by 6 that
    // is index 5, so the text is "36 BPM". The shift drops bits 0 to 5 and the mask drops bits 14
    // and 15.
    const auto tempoWord = static_cast<unsigned>(binary[tempoOffset] | (binary[tempoOffset + 1] << 8));
    const auto index = (tempoWord >> 6) & 0xFFu;
    return juce::String(repeatTempoTable[index]) + " BPM";
}
std::unique_ptr<data::SerializedData> ProgramData::serialize() const
{
    return ProgramDataSerializer(*this).serialize();
}

bool ProgramData::deserialize(const data::SerializedData& source)
{
    // False can still mean a changed program: a refused information document is noticed after the
    // binary was reset.
    return ProgramDataDeserializer(*this).deserialize(source) == DeserializeOk;
}
} // namespace x30417_data
