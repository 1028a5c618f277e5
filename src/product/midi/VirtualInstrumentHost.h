#pragma once

namespace x30417_midi
{
/** Adds the built-in virtual Pellix T9 as one more MIDI port pair, after the
    system's ports ("--virtual-instrument"). It lives until the process ends, so
    it outlasts every port the librarian opens on it. Call before the first port
    is listed or opened. */
void installVirtualInstrument();
} // namespace x30417_midi
