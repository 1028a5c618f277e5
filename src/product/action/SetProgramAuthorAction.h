#pragma once

#include "product/action/LibraryAction.h"

#include <string>

namespace x30417_action
{
/** Changes the programmer (AUTHOR) of the program in one slot. */
class SetProgramAuthorAction : public LibraryAction
{
public:
    /** before: the slot's program as it stands now; newAuthor: UTF-8 text. */
    SetProgramAuthorAction(int slot, const x30417_data::ProgramData& before, std::string newAuthor);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 152; }

private:
    int slot;
    x30417_data::ProgramData before;
    std::string newAuthor;
};
} // namespace x30417_action
