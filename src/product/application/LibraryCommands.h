#pragma once

namespace x30417_application
{
/** The commands on the library as a whole and on the selected slots, and the
    checks before quitting. Message thread only. */

/** After the unsaved-changes question: all 14 binaries back to the init
    program (programmers and comments stay), no file, nothing edited, an empty
    undo history. False when the user kept the changes. */
bool newLibrary();
/** Clears every selected slot to the init program, as the one transaction
    "ClearProgramData". False when no slot is selected. */
bool clearSelectedPrograms();
/** One transaction back or forward; false when there is none. */
bool undoEdit();
bool redoEdit();

/** Whether the application may quit now: not while a dialog shows, a
    transfer runs or a device search runs (each of them would be torn down),
    and only once the user has saved or dropped unsaved changes. */
bool mayQuit();
/** Unless a dialog shows, a transfer or a device search runs (then nothing
    is asked): asks OK/Cancel whether every installed preset, imported ones
    included, may be deleted, then the unsaved-changes question; then deletes
    the preset folder with everything in it, so that the next start installs
    the factory presets again. True when the application is to quit. */
bool uninstallPresetsBeforeQuitting();
} // namespace x30417_application
