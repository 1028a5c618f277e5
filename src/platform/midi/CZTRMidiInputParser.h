#pragma once

#include "platform/midi/CZTRMidiMessage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/** Splits the byte chunks of a MIDI input into messages. There is no running
    status; a short message cut off by the end of its chunk, or by a status byte
    where a data byte belongs, is dropped. A timing clock byte inside a SysEx
    message is passed on at once; any other status byte ends a SysEx message in
    progress unfinished (F0 starts the next one), and a SysEx message that grows
    past maxSysExSize is dropped up to the next status byte. */
class CZTRMidiInputParser
{
public:
    static constexpr size_t maxSysExSize = 65536;

    class Receiver
    {
    public:
        virtual ~Receiver() = default;
        virtual void shortMessage(const CZTRMidiMessage& message) = 0;
        /** Part of a SysEx message has arrived: bytes of the chunk taken so far. */
        virtual void sysExProgress(int byteCount, const std::uint8_t* chunkStart) = 0;
        /** A SysEx message is complete (F0 … F7); byteCount as for the progress. */
        virtual void sysExComplete(const CZTRMidiMessage& message, int byteCount, const std::uint8_t* chunkStart) = 0;
    };

    explicit CZTRMidiInputParser(Receiver& messageReceiver) : receiver(messageReceiver) {}

    void parse(const std::uint8_t* chunk, size_t size);
    /** Forgets a SysEx message in progress (the input was closed, or bytes were lost). */
    void reset();

    /** Bytes of a short message that begins with this status byte. */
    static size_t messageLength(std::uint8_t status) noexcept;

private:
    /** Returns the number of bytes it took; parsing goes on after them. */
    size_t assembleSysEx(const std::uint8_t* chunk, size_t size);

    Receiver& receiver;
    bool inSysEx = false;
    std::vector<std::uint8_t> sysEx;
};
