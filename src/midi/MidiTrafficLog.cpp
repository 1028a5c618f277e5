/*
 * Records MIDI messages and notes and turns them into text for display. Entries pass through two
 * lists: append puts them into pending under the lock, and collect moves them into entries, which
 * is used without a lock and so belongs to the message thread alone. The free functions below only
 * format an entry and change nothing in the log.
 */
#include "midi/MidiTrafficLog.h"

namespace midi
{
MidiTrafficLog& MidiTrafficLog::shared()
{
    static MidiTrafficLog log;
    return log;
}

void MidiTrafficLog::midiMessage(Direction direction, int port, const std::uint8_t* bytes, size_t size)
{
    // The bytes are copied and the time is taken here, so an entry shows when the message passed,
    // not when it was collected.
    append({juce::Time::currentTimeMillis(), direction, port, std::vector<std::uint8_t>(bytes, bytes + size), {}});
}

void MidiTrafficLog::addNote(const juce::String& text)
{
    // A non-empty note is what marks the entry as a note; direction and port are mere fillers.
    append({juce::Time::currentTimeMillis(), Direction::sent, -1, {}, text});
}

void MidiTrafficLog::append(Entry entry)
{
    const std::lock_guard<std::mutex> guard(pendingLock);
    pending.push_back(std::move(entry));
    // Counts dropped entries too: after 10005 arrivals pending holds 10000, but collect returns
    // 10005.
    ++arrived;
    if (pending.size() > capacity)
        pending.pop_front();
}

size_t MidiTrafficLog::collect()
{
    std::deque<Entry> taken;
    size_t count = 0;
    {
        // Only the swap happens under the lock, so the driver's threads never wait while entries
        // are moved.
        const std::lock_guard<std::mutex> guard(pendingLock);
        taken.swap(pending);
        count = arrived;
        arrived = 0;
    }
    for (auto& entry : taken)
        entries.push_back(std::move(entry));
    while (entries.size() > capacity)
        entries.pop_front();
    return count;
}

void MidiTrafficLog::clear()
{
    // Empties pending and its counter as well; otherwise messages from before the clearing would
    // turn up at the next collect.
    collect();
    entries.clear();
}

namespace
{
juce::String hex(const std::uint8_t* bytes, size_t count)
{
    juce::String text;
    // Two digits for each byte, so 5 becomes "05" and the columns line up.
    for (size_t i = 0; i < count; ++i)
        text << (i == 0 ? "" : " ") << juce::String::toHexString(bytes[i]).paddedLeft('0', 2).toUpperCase();
    return text;
}
} // namespace

MidiMessageColumns columnsOfMidiMessage(const MidiTrafficLog::Entry& entry, const juce::String& portName,
                                        size_t foldAfter)
{
    MidiMessageColumns columns;
    columns.time =
        juce::Time(entry.timeMs).formatted("%H:%M:%S.") + juce::String(entry.timeMs % 1000).paddedLeft('0', 3);
    if (entry.note.isNotEmpty())
    {
        columns.bytes = entry.note;
        return columns;
    }
    const auto size = entry.bytes.size();
    // With foldAfter 16, a message of 80 bytes shows 16 of them and " ... (64 more)"; one of
    // exactly 16 is shown whole.
    columns.bytes = hex(entry.bytes.data(), juce::jmin(size, foldAfter));
    if (size > foldAfter)
        columns.bytes << " ... (" << juce::String(static_cast<juce::int64>(size - foldAfter)) << " more)";
    columns.direction = entry.direction == CZTRMidiTap::Direction::sent ? "OUT" : "IN ";
    columns.port = portName.isNotEmpty() ? portName : "port " + juce::String(entry.port);
    columns.length = juce::String(static_cast<juce::int64>(size)).paddedLeft(' ', 5) + " bytes";
    return columns;
}

juce::String describeMidiMessage(const MidiTrafficLog::Entry& entry, const juce::String& kind,
                                 const juce::String& portName, size_t foldAfter)
{
    const auto columns = columnsOfMidiMessage(entry, portName, foldAfter);
    if (entry.note.isNotEmpty())
        return columns.time + "  " + columns.bytes;
    return columns.time + "  " + columns.direction + "  " + columns.port + "  " + columns.length + "  " +
           columns.bytes + (kind.isNotEmpty() ? "  " + kind : juce::String());
}

juce::String hexLines(const std::vector<std::uint8_t>& bytes)
{
    juce::StringArray lines;
    // The last line takes what is left: 35 bytes give lines of 16, 16 and 3. No bytes give an
    // empty text.
    for (size_t start = 0; start < bytes.size(); start += 16)
        lines.add(hex(bytes.data() + start, juce::jmin<size_t>(16, bytes.size() - start)));
    return lines.joinIntoString("\n");
}
} // namespace midi
