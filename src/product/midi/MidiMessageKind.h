#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace x30417_midi
{
/** What a MIDI message is, in a few words for the MIDI monitor: the
    instrument's own messages by the analyser ("program dump A3", "Ack",
    "identity reply", ...), the universal identity request, and the common
    short messages. Fixed English texts. */
juce::String describeMessageKind(const std::uint8_t* bytes, size_t size);
} // namespace x30417_midi
