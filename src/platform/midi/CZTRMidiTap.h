#pragma once

#include <cstddef>
#include <cstdint>

/** Sees every complete message the port driver sends or parses, on the thread
    where that happens (the message thread, a communication thread, the
    receive thread). It must return at once and never call back into the
    driver. */
class CZTRMidiTap
{
public:
    enum class Direction
    {
        sent,
        received
    };

    virtual ~CZTRMidiTap() = default;
    virtual void midiMessage(Direction direction, int port, const std::uint8_t* bytes, size_t size) = 0;
};
