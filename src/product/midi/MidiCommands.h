#pragma once

namespace x30417_midi
{
/** The checks before a transfer and the four transfer commands of the menus
    and the header (message thread). A receive changes the library only after a
    fully successful transfer, as one undoable step. Each returns true: the
    command was handled, whatever its outcome. */

/** Warns (OK/Cancel) when the instrument's ports are not those of its own
    USB-MIDI driver; true when the transfer may go on. Ports whose service
    reports no driver identifiers (ALSA) pass. */
bool checkMidiDriver();

/** Shows the write warning unless the user turned it off; true when the
    transfer may go on. */
bool confirmWriting();

bool receiveLibraryCommand();
bool sendLibraryCommand();
bool receiveSelectedProgramsCommand();
bool sendSelectedProgramsCommand();

/** Receives the instrument's library (backed up like every received library)
    and shows it beside the library; Send Changed writes exactly the differing
    slots, Take from Instrument copies them into the library as one undoable
    step. Comparing alone changes nothing. */
bool compareWithInstrumentCommand();

/** Looks for the instrument again: the ports are closed, then found by a new
    device search (automatic mode) or opened again by their names (manual
    mode). Does nothing while a search runs. */
bool searchForInstrumentCommand();
} // namespace x30417_midi
