#pragma once

#include "platform/midi/CZTRMidiTap.h"

#include <juce_core/juce_core.h>

#include <deque>
#include <mutex>
#include <vector>

namespace midi
{
/** A bounded log of the MIDI messages the port driver sends and receives, for
    the MIDI monitor. The driver's threads only append to a pending list under
    a short lock; the message thread collects that list into the log. Both keep
    only the newest `capacity` messages, so a flood costs bounded memory. */
class MidiTrafficLog : public CZTRMidiTap
{
public:
    static constexpr size_t capacity = 10000;

    /** The log the MIDI monitor shows, alive for the whole process: the port
        driver's tap may still reach it just after the window closed. */
    static MidiTrafficLog& shared();

    struct Entry
    {
        juce::int64 timeMs = 0; ///< milliseconds since 1970
        Direction direction = Direction::received;
        int port = -1;
        std::vector<std::uint8_t> bytes;
        juce::String note; ///< set for a line of the librarian's own instead of a message
    };

    /** Any thread. */
    void midiMessage(Direction direction, int port, const std::uint8_t* bytes, size_t size) override;

    /** Any thread: a line of the librarian's own among the messages (what went
        wrong beside a transfer, such as a backup that could not be written). */
    void addNote(const juce::String& text);

    /** Message thread: moves what arrived since into the log; the number of
        messages that arrived (also those that did not fit). */
    size_t collect();
    void clear();
    const std::deque<Entry>& getEntries() const noexcept { return entries; }

private:
    void append(Entry entry);

    std::mutex pendingLock;
    std::deque<Entry> pending; // guarded by pendingLock
    size_t arrived = 0;        // guarded by pendingLock
    std::deque<Entry> entries; // message thread
};

/** The parts of a log line: the time; for a message the direction ("OUT",
    "IN "), the port (its name when given, else its number), the length ("80
    bytes"), the bytes in hex (folded after `foldAfter` bytes with the count of
    the rest); for a note only the note, in place of the bytes. */
struct MidiMessageColumns
{
    juce::String time, direction, port, length, bytes;
};
MidiMessageColumns columnsOfMidiMessage(const MidiTrafficLog::Entry& entry, const juce::String& portName = {},
                                        size_t foldAfter = 16);

/** One log line: time and the note for a note; else time, direction, port (its name when given, else its
    number), length, the bytes in hex (folded after `foldAfter` bytes with the
    count of the rest) and what the message is. */
juce::String describeMidiMessage(const MidiTrafficLog::Entry& entry, const juce::String& kind,
                                 const juce::String& portName = {}, size_t foldAfter = 16);
/** The bytes in hex, 16 to a line. */
juce::String hexLines(const std::vector<std::uint8_t>& bytes);
} // namespace midi
