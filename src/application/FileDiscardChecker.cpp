/*
 * Turns the edit status and the user's answer into a code to go on or stop. An unedited library
 * passes before the dialog state is even looked at, and the question comes last.
 */
#include "application/FileDiscardChecker.h"

#include "application/DataEditStatus.h"
#include "platform/CZTRResource.h"
#include "ui/ModalDialogState.h"

namespace application
{
FileDiscardChecker::FileDiscardChecker(Prompts& promptsToAsk, std::function<bool()> save)
    : prompts(promptsToAsk), saveChanges(std::move(save))
{
}

int FileDiscardChecker::check()
{
    if (! DataEditStatus::getInstance()->isEdited())
        return 0;
    if (ui::ModalDialogState::getInstance()->isShowing())
        return 1;

    const auto answer = prompts.askYesNoCancel(getLocalizedString("FileDiscardCheckTitle"),
                                               getLocalizedString("FileDiscardCheckMessage"));
    switch (answer)
    {
    case Prompts::yes:
        return saveChanges() ? 0 : 1;
    case Prompts::no:
        return 0;
    case Prompts::cancel:
    // An unanswered question counts like Cancel, since going on would drop edits the user never
    // gave up.
    case Prompts::notShown:
        return 1;
    default:
        return 2;
    }
}
} // namespace application
