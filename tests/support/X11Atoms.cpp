/*
 * Speaks to the X server through Xlib, to create atoms ahead of time and to send a window a close
 * request. The request travels over a short-lived connection, so it reaches the window's owner as
 * a message from another client.
 */
#include "X11Atoms.h"
#include "WindowSystemRequests.h"

namespace pellix_test
{
void createWindowManagerAtoms(::Display* display)
{
    static const char* const names[] = {
        "WM_PROTOCOLS",
        "WM_TAKE_FOCUS",
        "WM_DELETE_WINDOW",
        "WM_CHANGE_STATE",
        "WM_STATE",
        "_NET_WM_PING",
        "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL",
        "_NET_WM_STATE",
        "_NET_WM_STATE_HIDDEN",
        "_NET_WM_STATE_FULLSCREEN",
        "_NET_FRAME_EXTENTS",
        "_NET_WORKAREA",
        "_MOTIF_WM_HINTS",
        "_NET_WM_ALLOWED_ACTIONS",
        "_NET_WM_WINDOW_TYPE_COMBO",
        "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE",
        "KWM_WIN_DECORATION",
        "_WIN_HINTS",
    };
    // False for only_if_exists makes the server create a name it does not know yet.
    for (const auto* name : names)
        XInternAtom(display, name, False);
    XSync(display, False);
}

bool askWindowToClose(void* nativeWindowHandle)
{
    auto* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = reinterpret_cast<Window>(nativeWindowHandle);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes the receiver read the data as longs: the protocol first, then the timestamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window, whatever
    // events it selected.
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    // Closing the display also flushes the queued event. The true below means the request was
    // sent, not that the window has closed.
    XCloseDisplay(display);
    return true;
}
} // namespace pellix_test
