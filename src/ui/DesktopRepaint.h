#pragma once

namespace ui
{
/** Repaints every window of ours a moment from now (after fade-outs have
    ended). Call it when a dialog or a drag image has left the screen: on a
    desktop without a compositor the uncovered pixels are not always asked
    for again, and would keep showing what covered them. */
void repaintDesktopWindowsSoon();
} // namespace ui
