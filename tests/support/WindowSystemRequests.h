#pragma once

namespace pellix_test
{
/** Asks a window to close from a connection of its own to the display, as a
    window manager's close button does (WM_DELETE_WINDOW); false when the
    display cannot be opened. Without Xlib's names, which clash with the
    test framework's. */
bool askWindowToClose(void* nativeWindowHandle);
} // namespace pellix_test
