#include "product/action/SetLibraryDataAction.h"

namespace x30417_action
{
SetLibraryDataAction::SetLibraryDataAction(const x30417_data::LibraryData& library) : newLibrary(library) {}

bool SetLibraryDataAction::perform()
{
    copySlots(library(), before);
    copySlots(newLibrary, library());
    markEdited();
    return true;
}

bool SetLibraryDataAction::undo()
{
    copySlots(before, library());
    restoreEditStatus();
    return true;
}

// The 14 slots only: the spare of a library is never carried over.
void SetLibraryDataAction::copySlots(const x30417_data::LibraryData& from, x30417_data::LibraryData& to)
{
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
        to.getProgram(slot) = from.getProgram(slot);
}
} // namespace x30417_action
