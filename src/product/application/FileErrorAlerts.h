#pragma once

namespace x30417_application
{
/** Shows a read result's text under the localised error title, with OK.
    While another dialog is showing the error is dropped. */
void showReadError(int readResult);
/** The same for a write result. */
void showWriteError(int writeResult);
} // namespace x30417_application
