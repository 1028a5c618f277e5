#include "product/midi/MidiMessageKind.h"

#include "platform/CZTRResource.h"
#include "product/data/LibraryData.h"
#include "product/midi/SysExMessages.h"

namespace x30417_midi
{
namespace
{
/** A kind: its key in the extension tables and its English text; "%1" stands
    for a slot or a channel. */
struct Kind
{
    const char* key;
    const char* english;
};

const Kind identityRequest{"MidiKindIdentityRequest", "identity request"};
const Kind broken{"MidiKindBroken", "broken message"};
const Kind identityReply{"MidiKindIdentityReply", "identity reply"};
const Kind currentProgramDumpRequest{"MidiKindCurrentProgramDumpRequest", "current-program dump request"};
const Kind currentProgramDump{"MidiKindCurrentProgramDump", "current-program dump"};
const Kind programDumpRequest{"MidiKindProgramDumpRequest", "program dump request %1"};
const Kind programDump{"MidiKindProgramDump", "program dump %1"};
const Kind globalDumpRequest{"MidiKindGlobalDumpRequest", "global dump request"};
const Kind globalDump{"MidiKindGlobalDump", "global dump"};
const Kind otherReply{"MidiKindOtherReply", "other reply"};
const Kind ack{"MidiKindAck", "Ack"};
const Kind nak{"MidiKindNak", "Nak"};
const Kind systemExclusive{"MidiKindSystemExclusive", "system exclusive"};
const Kind noteOff{"MidiKindNoteOff", "note off ch %1"};
const Kind noteOn{"MidiKindNoteOn", "note on ch %1"};
const Kind controlChange{"MidiKindControlChange", "control change ch %1"};
const Kind programChange{"MidiKindProgramChange", "program change ch %1"};
const Kind pitchBend{"MidiKindPitchBend", "pitch bend ch %1"};
const Kind clock{"MidiKindClock", "clock"};
const Kind start{"MidiKindStart", "start"};
const Kind stop{"MidiKindStop", "stop"};
const Kind activeSensing{"MidiKindActiveSensing", "active sensing"};
const Kind shortMessage{"MidiKindShortMessage", "short message"};

const Kind* const allKinds[] = {&identityRequest,
                                &broken,
                                &identityReply,
                                &currentProgramDumpRequest,
                                &currentProgramDump,
                                &programDumpRequest,
                                &programDump,
                                &globalDumpRequest,
                                &globalDump,
                                &otherReply,
                                &ack,
                                &nak,
                                &systemExclusive,
                                &noteOff,
                                &noteOn,
                                &controlChange,
                                &programChange,
                                &pitchBend,
                                &clock,
                                &start,
                                &stop,
                                &activeSensing,
                                &shortMessage};

juce::String textOf(const Kind& kind, KindText language, const juce::String& argument = {})
{
    auto text = language == KindText::interface ? getLocalizedString(kind.key) : juce::String();
    if (text.isEmpty())
        text = kind.english;
    return text.replace("%1", argument);
}

juce::String describeSysEx(const std::uint8_t* bytes, size_t size, KindText language)
{
    if (size >= 6 && bytes[1] == 0x7E && bytes[3] == 0x06 && bytes[4] == 0x01)
        return textOf(identityRequest, language);
    const auto information = MidiMessageAnalyzer::analyze(bytes, size, pellixFamilyId);
    const auto slot = x30417_data::getSlotLabel(information.number);
    switch (information.kind)
    {
    case AnalyzedInformation::Broken:
        return textOf(broken, language);
    case AnalyzedInformation::IdentityReply:
        return textOf(identityReply, language);
    case AnalyzedInformation::CurrentProgramDumpRequest:
        return textOf(currentProgramDumpRequest, language);
    case AnalyzedInformation::CurrentProgramDump:
        return textOf(currentProgramDump, language);
    case AnalyzedInformation::ProgramDumpRequest:
        return textOf(programDumpRequest, language, slot);
    case AnalyzedInformation::ProgramDump:
        return textOf(programDump, language, slot);
    case AnalyzedInformation::GlobalDumpRequest:
        return textOf(globalDumpRequest, language);
    case AnalyzedInformation::GlobalDump:
        return textOf(globalDump, language);
    case AnalyzedInformation::OtherReply:
        return textOf(otherReply, language);
    case AnalyzedInformation::Ack:
        return textOf(ack, language);
    case AnalyzedInformation::Nak:
        return textOf(nak, language);
    default:
        return textOf(systemExclusive, language);
    }
}
} // namespace

juce::String describeMessageKind(const std::uint8_t* bytes, size_t size, KindText language)
{
    if (size == 0)
        return {};
    const auto status = bytes[0];
    if (status == 0xF0)
        return describeSysEx(bytes, size, language);
    const auto channel = juce::String((status & 0x0F) + 1);
    switch (status & 0xF0)
    {
    case 0x80:
        return textOf(noteOff, language, channel);
    case 0x90:
        return textOf(noteOn, language, channel);
    case 0xB0:
        return textOf(controlChange, language, channel);
    case 0xC0:
        return textOf(programChange, language, channel);
    case 0xE0:
        return textOf(pitchBend, language, channel);
    default:
        break;
    }
    switch (status)
    {
    case 0xF8:
        return textOf(clock, language);
    case 0xFA:
        return textOf(start, language);
    case 0xFC:
        return textOf(stop, language);
    case 0xFE:
        return textOf(activeSensing, language);
    default:
        return textOf(shortMessage, language);
    }
}

juce::StringArray allMessageKindTexts()
{
    juce::StringArray texts;
    for (const auto* kind : allKinds)
        texts.add(textOf(*kind, KindText::interface, "B7"));
    return texts;
}
} // namespace x30417_midi
