#pragma once

#include "product/action/LibraryAction.h"

namespace x30417_action
{
/** Replaces the program in one slot, binary and metadata. */
class SetProgramDataAction : public LibraryAction
{
public:
    SetProgramDataAction(int slot, const x30417_data::ProgramData& newProgram);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 260; }

private:
    int slot;
    x30417_data::ProgramData newProgram;
    x30417_data::ProgramData before; // taken on each perform
};
} // namespace x30417_action
