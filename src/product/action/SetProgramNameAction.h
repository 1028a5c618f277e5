#pragma once

#include "product/action/LibraryAction.h"

#include <string>

namespace x30417_action
{
/** Renames the program in one slot. */
class SetProgramNameAction : public LibraryAction
{
public:
    /** before: the slot's program as it stands now, restored by undo. */
    SetProgramNameAction(int slot, const x30417_data::ProgramData& before, std::string newName);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 152; }

private:
    int slot;
    x30417_data::ProgramData before;
    std::string newName;
};
} // namespace x30417_action
