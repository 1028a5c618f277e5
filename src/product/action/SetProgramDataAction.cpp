/*
 * Overwrites one slot with a stored program. perform() copies the former program before the
 * assignment replaces it, and does so again on a redo, so undo() returns the latest state.
 */
#include "product/action/SetProgramDataAction.h"

namespace x30417_action
{
SetProgramDataAction::SetProgramDataAction(int slotToSet, const x30417_data::ProgramData& program)
    : slot(slotToSet), newProgram(program)
{
}

bool SetProgramDataAction::perform()
{
    auto& program = library().getProgram(slot);
    before = program;
    program = newProgram;
    markEdited();
    return true;
}

bool SetProgramDataAction::undo()
{
    library().getProgram(slot) = before;
    restoreEditStatus();
    return true;
}
} // namespace x30417_action
