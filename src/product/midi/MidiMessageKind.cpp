/*
 * Turns raw MIDI bytes into a short English label. A first byte of 0xF0 leads to the
 * system-exclusive branch, which tests for the identity request itself and leaves the rest to
 * MidiMessageAnalyzer; other messages are named from their status byte alone. No state is kept
 * between calls.
 */
#include "product/midi/MidiMessageKind.h"

#include "product/data/LibraryData.h"
#include "product/midi/SysExMessages.h"

namespace x30417_midi
{
namespace
{
juce::String describeSysEx(const std::uint8_t* bytes, size_t size)
{
    // Tested before the analyser, which knows the identity reply but returns None for the request.
    // The length test comes first so that bytes[4] can be read.
    if (size >= 6 && bytes[1] == 0x7E && bytes[3] == 0x06 && bytes[4] == 0x01)
        return "identity request";

    const auto information = MidiMessageAnalyzer::analyze(bytes, size, pellixFamilyId);
    // A lambda, so that the label is looked up only for the two kinds that carry a program number.
    const auto slot = [&information] { return x30417_data::getSlotLabel(information.number); };
    switch (information.kind)
    {
    case AnalyzedInformation::Broken:
        return "broken message";
    case AnalyzedInformation::IdentityReply:
        return "identity reply";
    case AnalyzedInformation::CurrentProgramDumpRequest:
        return "current-program dump request";
    case AnalyzedInformation::CurrentProgramDump:
        return "current-program dump";
    case AnalyzedInformation::ProgramDumpRequest:
        return "program dump request " + slot();
    case AnalyzedInformation::ProgramDump:
        return "program dump " + slot();
    case AnalyzedInformation::GlobalDumpRequest:
        return "global dump request";
    case AnalyzedInformation::GlobalDump:
        return "global dump";
    case AnalyzedInformation::OtherReply:
        return "other reply";
    case AnalyzedInformation::Ack:
        return "Ack";
    case AnalyzedInformation::Nak:
        return "Nak";
    // Reached for None, such as messages from other manufacturers or for another family id.
    default:
        return "system exclusive";
    }
}
} // namespace

juce::String describeMessageKind(const std::uint8_t* bytes, size_t size)
{
    if (size == 0)
        return {};
    const auto status = bytes[0];
    if (status == 0xF0)
        return describeSysEx(bytes, size);
    // The low four bits count channels from 0, the label from 1: 0x93 gives "note on ch 4". For
    // system messages such as 0xF8 this text is built but not used.
    const auto channel = " ch " + juce::String((status & 0x0F) + 1);
    switch (status & 0xF0)
    {
    case 0x80:
        return "note off" + channel;
    case 0x90:
        return "note on" + channel;
    case 0xB0:
        return "control change" + channel;
    case 0xC0:
        return "program change" + channel;
    case 0xE0:
        return "pitch bend" + channel;
    default:
        break;
    }
    // System messages have no channel, so the whole byte is compared. Channel messages without a
    // case above, such as 0xA0 and 0xD0, also end here as "short message".
    switch (status)
    {
    case 0xF8:
        return "clock";
    case 0xFA:
        return "start";
    case 0xFC:
        return "stop";
    case 0xFE:
        return "active sensing";
    default:
        return "short message";
    }
}
} // namespace x30417_midi
