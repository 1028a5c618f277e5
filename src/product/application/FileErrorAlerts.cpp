/*
 * Looks up the text for a numeric file result and passes it to the current prompts, ignoring their
 * answer, so a caller cannot tell whether the alert appeared.
 */
#include "product/application/FileErrorAlerts.h"

#include "platform/CZTRResource.h"
#include "product/application/LibrarianPrompts.h"
#include "product/file/FileResultText.h"

namespace x30417_application
{
void showReadError(int readResult)
{
    getPrompts().showMessage(getLocalizedString("CommonErrorDialogTitle"), x30417_file::getReadResultText(readResult));
}

void showWriteError(int writeResult)
{
    getPrompts().showMessage(getLocalizedString("CommonErrorDialogTitle"),
                             x30417_file::getWriteResultText(writeResult));
}
} // namespace x30417_application
