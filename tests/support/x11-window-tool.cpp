// Small X11 helper for the application's end-to-end test:
//   x11-window-tool prepare       interns the window-manager atoms on $DISPLAY
//   x11-window-tool close WINDOW  asks the window to close, as a window
//                                 manager's close button does (WM_DELETE_WINDOW)
#include "X11Atoms.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s prepare | close WINDOW\n", argv[0]);
        return 2;
    }

    auto* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "cannot open display\n");
        return 1;
    }

    int result = 0;
    if (std::strcmp(argv[1], "prepare") == 0)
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
