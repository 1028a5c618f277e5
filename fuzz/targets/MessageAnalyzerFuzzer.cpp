// The analyser of received messages, fed what the input parser hands on.

#include "FuzzTarget.h"

#include "product/midi/SysExMessages.h"

#include <algorithm>

using x30417_midi::AnalyzedInformation;
using x30417_midi::MidiMessageAnalyzer;

namespace
{
// Analyses the raw bytes, checks the payload size that goes with the reported kind, and then sends
// recognised dumps round in a circle. The generator builds a new message from the payload, and
// this function analyses it again and expects the same kind, number, payload and channel. Only
// properly framed input goes that far; the size checks apply to all input.
void expectSameAfterRegenerating(const AnalyzedInformation& information, int channel, const juce::MemoryBlock& message)
{
    const auto regenerated = MidiMessageAnalyzer::analyze(static_cast<const std::uint8_t*>(message.getData()),
                                                          message.getSize(), x30417_midi::pellixFamilyId);
    FUZZ_EXPECT(regenerated.kind == information.kind);
    FUZZ_EXPECT(regenerated.number == information.number);
    FUZZ_EXPECT(regenerated.payload == information.payload);
    FUZZ_EXPECT((static_cast<const std::uint8_t*>(message.getData())[2] & 0x0F) == channel);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto information = MidiMessageAnalyzer::analyze(data, size, x30417_midi::pellixFamilyId);
    switch (information.kind)
    {
    // Both kinds carry one whole program, so the payload size is fixed however long the message
    // was.
    case AnalyzedInformation::ProgramDump:
    case AnalyzedInformation::CurrentProgramDump:
        FUZZ_EXPECT(information.payload.getSize() == static_cast<size_t>(x30417_data::programBinarySize));
        break;
    case AnalyzedInformation::GlobalDump:
        FUZZ_EXPECT(information.payload.getSize() == static_cast<size_t>(x30417_midi::globalDataSize));
        break;
    case AnalyzedInformation::IdentityReply:
        // Here the payload is as long as the whole message, framing included.
        FUZZ_EXPECT(information.payload.getSize() == size);
        break;
    default:
        break;
    }

    // A dump as the parser delivers it (data bytes only between F0 and F7)
    // means the same once the librarian sends it back.
    const bool wellFormed = size >= 3 && data[0] == 0xF0 && data[size - 1] == 0xF7 &&
                            std::all_of(data + 1, data + size - 1, [](std::uint8_t byte) { return byte < 0x80; });
    // Passing this check also guarantees at least three bytes, which the read of data[2] below
    // relies on.
    if (! wellFormed)
        return 0;
    // The channel is the low half of the third byte: 0x35 gives 5. The regenerated message must
    // carry it in the same place.
    const int channel = data[2] & 0x0F;
    const x30417_midi::SysExGenerator generator(channel, x30417_midi::pellixFamilyId);
    x30417_data::ProgramData program;
    // This runs for every kind, but the program is used only in the two program dump branches; a
    // global dump is rebuilt straight from the payload.
    program.setBinary(information.payload);
    if (information.kind == AnalyzedInformation::ProgramDump)
        expectSameAfterRegenerating(information, channel, generator.makeProgramDump(information.number, program));
    else if (information.kind == AnalyzedInformation::CurrentProgramDump)
        expectSameAfterRegenerating(information, channel, generator.makeCurrentProgramDump(program));
    else if (information.kind == AnalyzedInformation::GlobalDump)
        expectSameAfterRegenerating(information, channel, generator.makeGlobalDump(information.payload));
    return 0;
}
