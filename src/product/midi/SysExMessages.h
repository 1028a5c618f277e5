#pragma once

#include "product/data/ProgramData.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace x30417_midi
{
/** The instrument's family id, which every message of its protocol carries. */
constexpr int pellixFamilyId = 354;
constexpr int pellixMemberId = 1;
constexpr std::uint8_t manufacturerId = 0x42;
constexpr int globalDataSize = 48;

/** Result codes of every exchange with the instrument. */
enum MidiCommunicationResult : int
{
    NoError = 0,
    Canceled = 1,
    ErrorFailedToOpenDialog = 2,
    ErrorTimeout = 3,
    ErrorTargetDevice = 4,
    ErrorReceiveNakOnReceive = 5,
    ErrorReceiveNakOnWrite = 6,
    ErrorReceiveWriteError = 7,
    ErrorMessageBroken = 8,
};

/** Builds the system-exclusive messages the librarian sends, for one MIDI
    channel (0 to 15) and family id. Every builder returns one complete message. */
class SysExGenerator
{
public:
    SysExGenerator(int channel, int familyId);
    virtual ~SysExGenerator() = default;

    static juce::MemoryBlock makeIdentityRequest();
    juce::MemoryBlock makeProgramDumpRequest(int programNumber) const;
    juce::MemoryBlock makeProgramDump(int programNumber, const x30417_data::ProgramData& program) const;
    juce::MemoryBlock makeCurrentProgramDump(const x30417_data::ProgramData& program) const;
    juce::MemoryBlock makeGlobalDumpRequest() const;
    juce::MemoryBlock makeGlobalDump(const juce::MemoryBlock& globalData) const;

    /** 7-bit packing: groups of up to seven bytes, each led by a byte holding
        their top bits (bit k for byte k). 80 bytes pack into 92, 48 into 55. */
    static size_t getPackedLength(size_t unpackedLength) noexcept;
    static void pack(std::uint8_t* destination, const std::uint8_t* source, size_t unpackedLength) noexcept;
    /** Writes unpackedLength bytes from the packed source (getPackedLength of it). */
    static void unpack(std::uint8_t* destination, const std::uint8_t* source, size_t unpackedLength) noexcept;

private:
    juce::MemoryBlock makeMessage(std::uint8_t function, const juce::MemoryBlock& body) const;

    int channel;
    std::uint8_t manufacturer = manufacturerId;
    std::uint8_t modelHigh;
    std::uint8_t modelLow;
};

/** What a received message is. */
struct AnalyzedInformation
{
    enum Kind : int
    {
        Broken = 0,
        None = 1,
        IdentityReply = 3,
        CurrentProgramDumpRequest = 4,
        CurrentProgramDump = 5,
        ProgramDumpRequest = 6,
        ProgramDump = 7,
        GlobalDumpRequest = 8,
        GlobalDump = 9,
        OtherReply = 11,
        Ack = 12,
        Nak = 13,
    };

    virtual ~AnalyzedInformation() = default;

    int kind = None;
    int number = 0;            // program number of a program dump or its request
    juce::MemoryBlock payload; // unpacked dump data, or the whole identity reply
};

/** Classifies one complete message (F0 … F7) of the instrument's protocol. */
class MidiMessageAnalyzer
{
public:
    static AnalyzedInformation analyze(const std::uint8_t* message, size_t size, int familyId);
};
} // namespace x30417_midi
