#pragma once

#include "product/action/LibraryAction.h"

namespace x30417_action
{
/** Resets one slot to the init program with an empty programmer; the comment
    stays. */
class InitializeProgramDataAction : public LibraryAction
{
public:
    explicit InitializeProgramDataAction(int slot);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 132; }

private:
    int slot;
    x30417_data::ProgramData before; // taken on each perform
};
} // namespace x30417_action
