#pragma once

#include <X11/Xlib.h>

namespace pellix_test
{
/** Interns the window-manager atoms that JUCE only looks up (never creates),
    so that windows on a bare X server without a window manager get their
    protocols (WM_DELETE_WINDOW among them). */
void createWindowManagerAtoms(::Display* display);
} // namespace pellix_test
