#include "product/action/LibraryAction.h"

#include "application/DataEditStatus.h"
#include "product/data/DataCenter.h"

namespace x30417_action
{
x30417_data::LibraryData& LibraryAction::library() { return x30417_data::DataCenter::getInstance()->getLibrary(); }

void LibraryAction::rememberEditStatus() { savedEdited = application::DataEditStatus::getInstance()->isEdited(); }

void LibraryAction::markEdited() { application::DataEditStatus::getInstance()->setEdited(); }

void LibraryAction::restoreEditStatus() const
{
    if (! savedEdited)
        application::DataEditStatus::getInstance()->clearEdited();
}
} // namespace x30417_action
