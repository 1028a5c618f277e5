#include "application/LastSavedFileAction.h"

#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"

namespace application
{
LastSavedFileAction::LastSavedFileAction(const juce::String& path)
    : openedPath(path), previousPath(LastSavedFileStatus::getInstance()->getPath()),
      previousEdited(DataEditStatus::getInstance()->isEdited())
{
}

bool LastSavedFileAction::perform()
{
    LastSavedFileStatus::getInstance()->setPath(openedPath);
    DataEditStatus::getInstance()->clearEdited();
    return true;
}

bool LastSavedFileAction::undo()
{
    LastSavedFileStatus::getInstance()->setPath(previousPath);
    if (previousEdited)
        DataEditStatus::getInstance()->setEdited();
    else
        DataEditStatus::getInstance()->clearEdited();
    return true;
}
} // namespace application
