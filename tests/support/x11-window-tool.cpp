// Small X11 helper for the application's end-to-end test:
//   x11-window-tool prepare       interns the window-manager atoms on $DISPLAY
//   x11-window-tool close WINDOW  asks the window to close, as a window
//                                 manager's close button does (WM_DELETE_WINDOW)
//   x11-window-tool keep-wm-state until killed, keeps each top-level window's
//                                 WM_STATE as a window manager does (Normal
//                                 once mapped, Withdrawn once unmapped), and
//                                 nothing else: no frames, no placement, no focus
#include "X11Atoms.h"

#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Wine waits for a window manager to set WM_STATE before it maps a window it
// unmapped, or unmaps one it mapped: two seconds per window on a bare X server
// (every closed menu costs its four shadow windows eight seconds).
[[noreturn]] void keepWindowManagerState(Display* display)
{
    const auto wmState = XInternAtom(display, "WM_STATE", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    const auto setState = [&](Window window, long state)
    {
        const long value[2] = {state, None};
        XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value), 2);
        XFlush(display);
    };
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }); // a window may be gone already
    for (;;)
    {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.override_redirect == False)
            setState(event.xmap.window, NormalState);
        else if (event.type == UnmapNotify)
            setState(event.xunmap.window, WithdrawnState);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s prepare | close WINDOW | keep-wm-state\n", argv[0]);
        return 2;
    }

    auto* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "cannot open display\n");
        return 1;
    }

    int result = 0;
    if (std::strcmp(argv[1], "keep-wm-state") == 0)
    {
        keepWindowManagerState(display);
    }
    else if (std::strcmp(argv[1], "prepare") == 0)
    {
        pellix_test::createWindowManagerAtoms(display);
    }
    else if (std::strcmp(argv[1], "close") == 0 && argc == 3)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
        XSync(display, False);
    }
    else
    {
        std::fprintf(stderr, "unknown command\n");
        result = 2;
    }

    XCloseDisplay(display);
    return result;
}
