/*
 * Resets one slot's program and clears its programmer, after copying the whole program. undo()
 * writes that copy back, so it is meaningful only after a perform().
 */
#include "product/action/InitializeProgramDataAction.h"

namespace x30417_action
{
InitializeProgramDataAction::InitializeProgramDataAction(int slotToClear) : slot(slotToClear) {}

bool InitializeProgramDataAction::perform()
{
    auto& program = library().getProgram(slot);
    before = program;
    program.initialise();
    program.getInformation().setProgrammer({});
    markEdited();
    return true;
}

bool InitializeProgramDataAction::undo()
{
    library().getProgram(slot) = before;
    restoreEditStatus();
    return true;
}
} // namespace x30417_action
