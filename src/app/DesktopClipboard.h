#pragma once

#include "platform/CZTRClipboard.h"

#include <memory>

/** The desktop's clipboard, connected to at its first use: on X11 the
    connection brings a thread of its own, which a run without cut, copy or
    paste never needs. Closed at shut-down, after which there is no clipboard.
    Message thread only. */
CZTRClipboardService& desktopClipboard();

/** Hands what we own to the desktop where the system needs that, and
    disconnects. */
void closeDesktopClipboard();
