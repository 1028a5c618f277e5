/*
 * Converts between program or global data and the instrument's system-exclusive messages.
 * SysExGenerator puts a seven-byte header, an optional program number and 7-bit packed data
 * between 0xF0 and 0xF7; MidiMessageAnalyzer checks the same header, picks the kind from the
 * function byte and unpacks dumps. Both directions share the function codes, the packing and the
 * byte offsets, so a change to one side must be matched on the other. Nothing is kept between
 * messages except the channel and model bytes of a generator.
 */
#include "product/midi/SysExMessages.h"

namespace x30417_midi
{
namespace
{
constexpr std::uint8_t functionCurrentProgramDumpRequest = 0x10;
constexpr std::uint8_t functionCurrentProgramDump = 0x40;
constexpr std::uint8_t functionProgramDumpRequest = 0x1C;
constexpr std::uint8_t functionProgramDump = 0x4C;
constexpr std::uint8_t functionGlobalDumpRequest = 0x0E;
constexpr std::uint8_t functionGlobalDump = 0x51;
constexpr std::uint8_t functionOtherReply = 0x26;
constexpr std::uint8_t functionAck = 0x23;
constexpr std::uint8_t functionNak = 0x24;

void appendByte(juce::MemoryBlock& block, int value)
{
    const auto byte = static_cast<std::uint8_t>(value);
    block.append(&byte, 1);
}

// The block is sized beforehand because pack writes through a bare pointer and checks no bounds.
juce::MemoryBlock packed(const std::uint8_t* data, size_t size)
{
    juce::MemoryBlock result(SysExGenerator::getPackedLength(size));
    SysExGenerator::pack(static_cast<std::uint8_t*>(result.getData()), data, size);
    return result;
}

// Data bytes inside a system-exclusive message must stay below 0x80, so the number is split into
// seven-bit halves, low half first: 200 becomes 72 and 1. Bits above the fourteenth are lost.
juce::MemoryBlock programNumberBytes(int number)
{
    juce::MemoryBlock bytes;
    appendByte(bytes, number & 0x7F);
    appendByte(bytes, (number >> 7) & 0x7F);
    return bytes;
}

/** The dump's unpacked data, or Broken when the message is shorter than its minimum. */
AnalyzedInformation dump(int kind, const std::uint8_t* message, size_t size, size_t minimum, size_t offset,
                         size_t dataSize)
{
    AnalyzedInformation result;
    // The minimum must cover offset plus the packed length of dataSize, since unpack reads that
    // far without checking. Longer messages are accepted and the surplus is ignored.
    if (size < minimum)
    {
        result.kind = AnalyzedInformation::Broken;
        return result;
    }
    result.kind = kind;
    result.payload.setSize(dataSize);
    SysExGenerator::unpack(static_cast<std::uint8_t*>(result.payload.getData()), message + offset, dataSize);
    return result;
}
} // namespace

// Masking keeps the header bytes valid: family id 354 (0x162) gives 0x01 and 0x62. An id whose low
// byte is 0x80 or more would lose that bit and no longer match in analyze.
SysExGenerator::SysExGenerator(int midiChannel, int familyId)
    : channel(midiChannel & 0x0F), modelHigh(static_cast<std::uint8_t>((familyId >> 8) & 0x7F)),
      modelLow(static_cast<std::uint8_t>(familyId & 0x7F))
{
}

juce::MemoryBlock SysExGenerator::makeMessage(std::uint8_t function, const juce::MemoryBlock& body) const
{
    juce::MemoryBlock message;
    // The function code lands at index 6 and the body starts at index 7, the positions analyze
    // relies on. Channel 2 gives 0x32 as the third byte.
    for (const int byte : {0xF0, static_cast<int>(manufacturer), 0x30 + channel, 0x00, static_cast<int>(modelHigh),
                           static_cast<int>(modelLow), static_cast<int>(function)})
        appendByte(message, byte);
    message.append(body.getData(), body.getSize());
    appendByte(message, 0xF7);
    return message;
}

juce::MemoryBlock SysExGenerator::makeIdentityRequest()
{
    // 0x7F in the channel position addresses all devices, so the request works before the
    // instrument's channel is known.
    const std::uint8_t request[] = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
    return juce::MemoryBlock(request, sizeof(request));
}

juce::MemoryBlock SysExGenerator::makeProgramDumpRequest(int programNumber) const
{
    return makeMessage(functionProgramDumpRequest, programNumberBytes(programNumber));
}

juce::MemoryBlock SysExGenerator::makeProgramDump(int programNumber, const x30417_data::ProgramData& program) const
{
    // The program number goes in front unpacked, which is why the packed data of this dump starts
    // at index 9 and not 7.
    auto body = programNumberBytes(programNumber);
    const auto data = packed(program.getBinary().data(), program.getBinary().size());
    body.append(data.getData(), data.getSize());
    return makeMessage(functionProgramDump, body);
}

juce::MemoryBlock SysExGenerator::makeCurrentProgramDump(const x30417_data::ProgramData& program) const
{
    return makeMessage(functionCurrentProgramDump, packed(program.getBinary().data(), program.getBinary().size()));
}

juce::MemoryBlock SysExGenerator::makeGlobalDumpRequest() const { return makeMessage(functionGlobalDumpRequest, {}); }

juce::MemoryBlock SysExGenerator::makeGlobalDump(const juce::MemoryBlock& globalData) const
{
    return makeMessage(functionGlobalDump,
                       packed(static_cast<const std::uint8_t*>(globalData.getData()), globalData.getSize()));
}

// A full group of seven takes eight bytes, and a partial group its own size plus one. For 80
// bytes: 11 groups make 88, the 3 left over make 4, in all 92. Zero gives zero.
size_t SysExGenerator::getPackedLength(size_t n) noexcept { return 8 * (n / 7) + (n % 7 != 0 ? n % 7 + 1 : 0); }

// The destination must have room for getPackedLength(n) bytes. For example 0x81, 0x02 becomes
// 0x01, 0x01, 0x02: bit 0 of the leading byte keeps the top bit of the first byte.
void SysExGenerator::pack(std::uint8_t* destination, const std::uint8_t* source, size_t n) noexcept
{
    for (size_t start = 0; start < n; start += 7)
    {
        const size_t groupSize = std::min<size_t>(7, n - start);
        // The reference stays on the group's first byte while destination moves on, so the top
        // bits can be gathered as the bytes are written.
        std::uint8_t& leading = *destination++;
        leading = 0;
        for (size_t k = 0; k < groupSize; ++k)
        {
            const auto byte = source[start + k];
            // k is at most 6, so the leading byte itself stays below 0x80.
            leading = static_cast<std::uint8_t>(leading | ((byte >> 7) << k));
            *destination++ = byte & 0x7F;
        }
    }
}

// The inverse of pack: 0x01, 0x01, 0x02 gives back 0x81, 0x02. Here n counts the unpacked bytes,
// so the last group is read at its shorter size.
void SysExGenerator::unpack(std::uint8_t* destination, const std::uint8_t* source, size_t n) noexcept
{
    for (size_t start = 0; start < n; start += 7)
    {
        const size_t groupSize = std::min<size_t>(7, n - start);
        const auto leading = *source++;
        for (size_t k = 0; k < groupSize; ++k)
            *destination++ = static_cast<std::uint8_t>((((leading >> k) & 1) << 7) | (*source++ & 0x7F));
    }
}

AnalyzedInformation MidiMessageAnalyzer::analyze(const std::uint8_t* m, size_t n, int familyId)
{
    AnalyzedInformation result;
    if (n < 2)
        return result;

    if (m[1] == 0x7E)
    {
        // The family id is not compared here, so replies from other devices are reported too and
        // the caller must check them. The whole message is kept because the channel and ids are
        // read from it later.
        if (n == 15 && m[3] == 0x06 && m[4] == 0x02)
        {
            result.kind = AnalyzedInformation::IdentityReply;
            result.payload.append(m, n);
        }
        return result;
    }

    // The order matters: m[1] is covered by the test above, while the later indexes may be read
    // only once n < 8 is ruled out. The channel in the low bits of m[2] is ignored, so any channel
    // is accepted.
    if (m[1] != manufacturerId || n < 8 || (m[2] & 0xF0) != 0x30 || m[4] * 256 + m[5] != familyId)
        return result;

    // Reverses programNumberBytes: 72 and 1 give 1 * 128 + 72 = 200. The length test keeps m[8]
    // inside the message.
    const auto programNumber = [m, n] { return n >= 9 ? m[8] * 128 + m[7] : 0; };
    switch (m[6] & 0x7F)
    {
    case functionCurrentProgramDumpRequest:
        result.kind = AnalyzedInformation::CurrentProgramDumpRequest;
        break;
    case functionCurrentProgramDump:
        // 7 header bytes, 92 packed bytes and the closing 0xF7 make the minimum of 100; the
        // program dump below adds 2 for its number.
        return dump(AnalyzedInformation::CurrentProgramDump, m, n, 100, 7, x30417_data::programBinarySize);
    case functionProgramDumpRequest:
        result.kind = AnalyzedInformation::ProgramDumpRequest;
        result.number = programNumber();
        break;
    case functionProgramDump:
    {
        auto programDump = dump(AnalyzedInformation::ProgramDump, m, n, 102, 9, x30417_data::programBinarySize);
        // A broken dump keeps number 0, so its number says nothing about which program was meant.
        if (programDump.kind == AnalyzedInformation::ProgramDump)
            programDump.number = programNumber();
        return programDump;
    }
    case functionGlobalDumpRequest:
        result.kind = AnalyzedInformation::GlobalDumpRequest;
        break;
    case functionGlobalDump:
        // 48 bytes pack into 55, and with 7 header bytes and the closing byte that makes 63.
        return dump(AnalyzedInformation::GlobalDump, m, n, 63, 7, globalDataSize);
    case functionOtherReply:
        result.kind = AnalyzedInformation::OtherReply;
        break;
    case functionAck:
        result.kind = AnalyzedInformation::Ack;
        break;
    case functionNak:
        result.kind = AnalyzedInformation::Nak;
        break;
    default:
        break;
    }
    return result;
}
} // namespace x30417_midi
