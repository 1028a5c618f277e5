#pragma once

#include "product/data/LibraryData.h"

#include <vector>

namespace x30417_midi
{
/** What the librarian does around transfers so that nothing on the instrument
    is lost unseen and no write fails silently (message thread). */

/** Writes a library just received from the instrument into the backups folder
    (nothing when it equals the newest backup). A failure is noted in the MIDI
    monitor's log and never stops what the receive was for. True when the
    library is backed up. */
bool backUpReceivedLibrary(const x30417_data::LibraryData& received);

/** With "BackupBeforeSending" on, receives the instrument's library and backs
    it up; true when sending may go on (the setting is off, or the backup is
    there). A failed or cancelled receive has shown its result; a backup that
    could not be written is reported here. */
bool backUpBeforeSending();

/** With "VerifyAfterSending" on, reads back the programs just sent and says
    whether the instrument holds them byte for byte ("Verified.") or which
    slots differ. Nothing with the setting off. */
void verifyAfterSending(const std::vector<int>& slots, const x30417_data::LibraryData& sent);
} // namespace x30417_midi
