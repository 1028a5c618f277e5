#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace x30417_midi
{
enum class KindText
{
    english,  ///< fixed English texts, for logs copied as text and the tool
    interface ///< in the interface's language, from the string tables
};

/** What a MIDI message is, in a few words for the MIDI monitor: the
    instrument's own messages by the analyser ("program dump A3", "Ack",
    "identity reply", ...), the universal identity request, and the common
    short messages. */
juce::String describeMessageKind(const std::uint8_t* bytes, size_t size, KindText language = KindText::english);

/** Every kind's text without its slot or channel, in the interface's language:
    the widest of them sizes the monitor's column. */
juce::StringArray allMessageKindTexts();
} // namespace x30417_midi
