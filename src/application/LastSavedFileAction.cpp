/*
 * Swaps the last-saved path and edit position on perform, and puts the earlier pair back on undo.
 */
#include "application/LastSavedFileAction.h"

#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"

namespace application
{
LastSavedFileAction::LastSavedFileAction(const juce::String& path) : openedPath(path) {}

bool LastSavedFileAction::perform()
{
    // Taken here, after the open's other actions: their undo follows this one's.
    previousPath = LastSavedFileStatus::getInstance()->getPath();
    // Has to be read before clearEdited() resets it. A redo performs again and so takes both
    // values afresh.
    previousPosition = DataEditStatus::getInstance()->getPosition();
    LastSavedFileStatus::getInstance()->setPath(openedPath);
    DataEditStatus::getInstance()->clearEdited();
    return true;
}

bool LastSavedFileAction::undo()
{
    LastSavedFileStatus::getInstance()->setPath(previousPath);
    DataEditStatus::getInstance()->restorePosition(previousPosition);
    return true;
}
} // namespace application
