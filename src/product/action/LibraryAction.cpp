/*
 * Gives the actions their way to the shared library and to the edit status.
 */
#include "product/action/LibraryAction.h"

#include "application/DataEditStatus.h"
#include "product/data/DataCenter.h"

namespace x30417_action
{
x30417_data::LibraryData& LibraryAction::library() { return x30417_data::DataCenter::getInstance()->getLibrary(); }

void LibraryAction::markEdited()
{
    // Passes false on the first perform() and true on every redo, so the flag is set only
    // afterwards.
    application::DataEditStatus::getInstance()->editPerformed(performedBefore);
    performedBefore = true;
}

void LibraryAction::restoreEditStatus() { application::DataEditStatus::getInstance()->editUndone(); }
} // namespace x30417_action
