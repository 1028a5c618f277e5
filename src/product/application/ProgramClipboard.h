#pragma once

namespace x30417_application
{
/** The clipboard format of one program: the byte image of its serialized container. */
inline constexpr const char* programClipboardFormat = "x30417_ProgramData";

/** Copy, Cut and Paste of the lowest selected slot through the system
    clipboard. Clipboard failures are silent. Message thread only. */

/** Puts the slot's program on the clipboard. False only when no slot is
    selected (a clipboard that cannot be written still counts as done). */
bool copyProgram();
/** Copies, then clears the slot to the init program as the transaction
    "CutProgramData" (also when the clipboard could not be written: Undo
    brings the program back). False only when no slot is selected. */
bool cutProgram();
/** Puts the clipboard's program into the slot as the transaction
    "PasteProgramData", programmer and comment included. False, and nothing
    changes, when no slot is selected, the clipboard holds no program data, or
    the data does not read completely as a program. */
bool pasteProgram();
} // namespace x30417_application
