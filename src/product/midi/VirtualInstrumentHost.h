#pragma once

class CZTRMidiService;

namespace x30417_midi
{
/** The MIDI service with the built-in virtual Pellix T9 as one more port pair
    after the system's ports ("--virtual-instrument"). It is made on first use
    and lives until the process ends, so it outlasts every port the librarian
    opens on it. */
CZTRMidiService& getVirtualInstrumentService();

/** Installs that service for the rest of the process (the command-line tool;
    the librarian hands it to its start-up instead). Call before the first
    port is listed or opened. */
void installVirtualInstrument();
} // namespace x30417_midi
