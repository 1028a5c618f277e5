/*
 * Turns a byte sequence of system-exclusive messages into numbered programs and back. The import
 * walks the bytes once, cutting them into messages from F0 to F7 and sorting each by what the
 * analyzer says it is. Numbered dumps go straight into the result, while current-program dumps
 * wait until the walk is over. The export lets one generator make a dump per map entry and joins
 * them.
 */
#include "product/file/SysExFile.h"

#include "product/midi/SysExMessages.h"

namespace x30417_file
{
namespace
{
using x30417_midi::AnalyzedInformation;

juce::String hexByte(int value) { return juce::String::toHexString(value).paddedLeft('0', 2).toUpperCase(); }
} // namespace

SysExImport importSysEx(const juce::MemoryBlock& bytes, int capacity, int familyId)
{
    SysExImport result;
    std::vector<x30417_data::ProgramData> currentProgramDumps;
    const auto* data = static_cast<const std::uint8_t*>(bytes.getData());
    const size_t size = bytes.getSize();

    size_t position = 0;
    while (position < size)
    {
        if (data[position] != 0xF0)
        {
            // Bytes outside any message: report the run once.
            const size_t start = position;
            while (position < size && data[position] != 0xF0)
                ++position;
            result.problems.push_back({start, juce::String(position - start) + " byte(s) outside any message"});
            continue;
        }

        const size_t start = position++;
        while (position < size && data[position] < 0x80)
            ++position;
        // A data byte is below 80 hex, so the loop above stops at the first status byte or at the
        // end. In F0 01 02 90 F7 the message at offset 0 is reported as broken off by 90, and the
        // next round reports 90 F7 as two stray bytes at offset 3.
        if (position >= size || data[position] != 0xF7)
        {
            result.problems.push_back({start, position >= size
                                                  ? "message without its end (F7)"
                                                  : "message broken off by status byte " + hexByte(data[position])});
            continue; // the interrupting byte starts over
        }
        ++position; // F7

        const auto* message = data + start;
        const auto length = position - start;
        const auto information = x30417_midi::MidiMessageAnalyzer::analyze(message, length, familyId);
        switch (information.kind)
        {
        case AnalyzedInformation::ProgramDump:
            // Numbers count from 0 but are reported from 1: with a capacity of 128, number 128 is
            // reported as 129.
            if (information.number >= capacity)
                result.problems.push_back({start, "program number " + juce::String(information.number + 1) +
                                                      " is beyond the " + juce::String(capacity) + " programs"});
            else
                result.programs[information.number].setBinary(information.payload);
            break;
        case AnalyzedInformation::CurrentProgramDump:
            // Kept aside because a numbered dump further on may still claim a number.
            currentProgramDumps.emplace_back();
            currentProgramDumps.back().setBinary(information.payload);
            break;
        case AnalyzedInformation::Broken:
            result.problems.push_back({start, "dump too short (" + juce::String(length) + " bytes)"});
            break;
        default:
        {
            const bool universal = length > 1 && (message[1] == 0x7E || message[1] == 0x7F);
            // The length is tested first because bytes 4 and 5 are read here. They hold the family
            // with the high byte first: 01 02 is 258.
            const bool ours =
                length >= 8 && message[1] == x30417_midi::manufacturerId && message[4] * 256 + message[5] == familyId;
            if (! universal && ! ours)
                result.problems.push_back({start, "message of another device (" + juce::String(length) + " bytes)"});
            break;
        }
        }
    }

    int next = 0;
    for (const auto& program : currentProgramDumps)
    {
        // With numbers 0 and 2 taken, two waiting dumps go to 1 and 3. The number just filled
        // counts as taken in the next round, so it needs no step of its own.
        while (next < capacity && result.programs.count(next) != 0)
            ++next;
        if (next >= capacity)
        {
            // The offset is the end of the data, as the dumps' own offsets were not kept. One
            // report stands for all that are left over.
            result.problems.push_back({size, "no free program for a current-program dump"});
            break;
        }
        result.programs[next] = program;
    }
    return result;
}

juce::MemoryBlock exportSysEx(const std::map<int, x30417_data::ProgramData>& programs, int channel, int familyId)
{
    const x30417_midi::SysExGenerator generator(channel, familyId);
    juce::MemoryBlock result;
    for (const auto& [number, program] : programs)
    {
        const auto message = generator.makeProgramDump(number, program);
        result.append(message.getData(), message.getSize());
    }
    return result;
}
} // namespace x30417_file
