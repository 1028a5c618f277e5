#pragma once

#include "platform/CZTRClipboard.h"

#include <memory>

/** What the librarian takes from the desktop system it runs on, beyond what
    the framework does there. One source file per system. */
namespace system_desktop
{
/** Run once on the message thread, before the first window. */
void prepare();

/** The system's clipboard, made on the message thread while the framework runs. */
std::unique_ptr<CZTRClipboardService> connectClipboard();
} // namespace system_desktop
