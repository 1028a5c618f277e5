/*
 * Renames one slot's program. undo() puts back the whole program given to the constructor, not the
 * name alone, so any other difference in that copy would reach the slot too.
 */
#include "product/action/SetProgramNameAction.h"

namespace x30417_action
{
SetProgramNameAction::SetProgramNameAction(int slotToRename, const x30417_data::ProgramData& programBefore,
                                           std::string name)
    : slot(slotToRename), before(programBefore), newName(std::move(name))
{
}

bool SetProgramNameAction::perform()
{
    library().getProgram(slot).setName(newName);
    markEdited();
    return true;
}

bool SetProgramNameAction::undo()
{
    library().getProgram(slot) = before;
    restoreEditStatus();
    return true;
}
} // namespace x30417_action
