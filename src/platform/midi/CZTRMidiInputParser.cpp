#include "platform/midi/CZTRMidiInputParser.h"

size_t CZTRMidiInputParser::messageLength(std::uint8_t status) noexcept
{
    if ((status >= 0xC0 && status <= 0xDF) || status == 0xF1 || status == 0xF3)
        return 2;
    if (status >= 0xF6)
        return 1;
    return 3;
}

void CZTRMidiInputParser::reset()
{
    inSysEx = false;
    sysEx.clear();
}

void CZTRMidiInputParser::parse(const std::uint8_t* chunk, size_t size)
{
    size_t position = 0;
    while (position < size)
    {
        if (inSysEx)
        {
            position += assembleSysEx(chunk + position, size - position);
            continue;
        }
        const auto byte = chunk[position];
        if (byte < 0x80)
        {
            ++position; // a data byte without its status
            continue;
        }
        if (byte == 0xF0)
        {
            position += assembleSysEx(chunk + position, size - position);
            continue;
        }
        const auto length = messageLength(byte);
        if (size - position < length)
            return; // the rest of a message the chunk cut off
        size_t dataBytes = 1;
        while (dataBytes < length && chunk[position + dataBytes] < 0x80)
            ++dataBytes;
        if (dataBytes < length)
        {
            position += dataBytes; // a status byte where a data byte belongs starts anew
            continue;
        }
        receiver.shortMessage(CZTRMidiMessage(chunk + position, length));
        position += length;
    }
}

size_t CZTRMidiInputParser::assembleSysEx(const std::uint8_t* chunk, size_t size)
{
    for (size_t i = 0; i < size; ++i)
    {
        const auto byte = chunk[i];
        if (byte == 0xF0)
        {
            if (inSysEx && i > 0)
            {
                reset(); // a new message ends the unfinished one; the parser starts it
                return i;
            }
            reset();
            inSysEx = true;
            sysEx.push_back(byte);
        }
        else if (byte < 0x80)
        {
            if (sysEx.size() >= maxSysExSize)
            {
                // A flood: drop the message and go on at the next status byte.
                reset();
                while (i < size && chunk[i] < 0x80)
                    ++i;
                return i;
            }
            sysEx.push_back(byte);
        }
        else if (byte == 0xF8)
        {
            receiver.shortMessage(CZTRMidiMessage(&byte, 1));
        }
        else if (byte == 0xF7)
        {
            sysEx.push_back(byte);
            inSysEx = false;
            receiver.sysExComplete(CZTRMidiMessage(sysEx.data(), sysEx.size()), static_cast<int>(i + 1), chunk);
            sysEx.clear();
            return i + 1;
        }
        else
        {
            // Another status byte ends the message in progress; the parser takes it from here.
            reset();
            return i;
        }
    }

    if (inSysEx)
        receiver.sysExProgress(static_cast<int>(size), chunk);
    return size;
}
