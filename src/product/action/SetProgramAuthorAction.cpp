/*
 * Sets one slot's programmer from UTF-8 text. perform() saves nothing: undo() writes back the
 * whole program given to the constructor, so that copy must match the slot when the action is
 * first performed.
 */
#include "product/action/SetProgramAuthorAction.h"

namespace x30417_action
{
SetProgramAuthorAction::SetProgramAuthorAction(int slotToChange, const x30417_data::ProgramData& programBefore,
                                               std::string author)
    : slot(slotToChange), before(programBefore), newAuthor(std::move(author))
{
}

bool SetProgramAuthorAction::perform()
{
    library().getProgram(slot).getInformation().setProgrammer(juce::String::fromUTF8(newAuthor.c_str()));
    markEdited();
    return true;
}

bool SetProgramAuthorAction::undo()
{
    library().getProgram(slot) = before;
    restoreEditStatus();
    return true;
}
} // namespace x30417_action
