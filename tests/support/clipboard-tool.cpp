// A second process on the clipboard for the clipboard tests:
//   clipboard-tool set FORMAT FILE   owns the clipboard with the file's bytes until it loses it or is killed
//   clipboard-tool get FORMAT        writes the clipboard's bytes of that format to standard output
//   clipboard-tool hang              takes the clipboard and never answers anyone
//   clipboard-tool manager FORMAT    a clipboard manager: on SAVE_TARGETS it copies the clipboard's
//                                    data of that format and then owns and serves it itself
#include "platform/x11/CZTRX11ClipboardService.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
/** Waits up to two seconds for the answer to a conversion into our window's property. */
bool waitForReply(::Display* display, ::Window window, XEvent& reply)
{
    for (int tick = 0; tick < 200; ++tick)
    {
        // A property of None is the owner's refusal, so the wait ends at once. Events of other
        // types stay queued, and requests that arrive meanwhile are handled later by runManager().
        if (XCheckTypedWindowEvent(display, window, SelectionNotify, &reply))
            return reply.xselection.property != None;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int runManager(const char* formatName)
{
    auto* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 2;
    // The window is never mapped; it exists to own selections and to receive converted data.
    const auto window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const auto manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    const auto saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
    const auto clipboard = XInternAtom(display, "CLIPBOARD", False);
    const auto format = XInternAtom(display, formatName, False);
    const auto property = XInternAtom(display, "SAVED", False);
    XSetSelectionOwner(display, manager, window, CurrentTime);
    XSync(display, False);
    // Printed after the sync, so a process reading this line knows the server has handled the
    // ownership request. The flush matters because output to a pipe is buffered.
    std::printf("owned\n");
    std::fflush(stdout);

    std::vector<unsigned char> saved;
    // Idle ticks last 10 ms, so 6000 of them end the process after about a minute if nobody kills
    // it. A handled request uses a tick without sleeping.
    for (int tick = 0; tick < 6000; ++tick)
    {
        XEvent event;
        if (! XCheckTypedWindowEvent(display, window, SelectionRequest, &event))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        const auto request = event.xselectionrequest;
        // Zeroed, so the property starts as None, which tells a requestor that its conversion was
        // refused. The branches below set it only when they have something to deliver.
        XEvent answer{};
        answer.xselection.type = SelectionNotify;
        answer.xselection.requestor = request.requestor;
        answer.xselection.selection = request.selection;
        answer.xselection.target = request.target;
        answer.xselection.time = request.time;
        if (request.selection == manager && request.target == saveTargets)
        {
            // The data must be fetched before this window takes the clipboard further down.
            // Otherwise the request would come back to this same loop, which is busy waiting for
            // the reply.
            XConvertSelection(display, clipboard, format, property, window, CurrentTime);
            XEvent reply;
            if (waitForReply(display, window, reply))
            {
                Atom type;
                int bits;
                unsigned long items, after;
                unsigned char* value = nullptr;
                // The length counts 32-bit units, so 1 << 16 reads up to 262144 bytes. True
                // deletes the property once it has been read to the end.
                XGetWindowProperty(display, window, property, 0, 1 << 16, True, AnyPropertyType, &type, &bits, &items,
                                   &after, &value);
                if (value != nullptr)
                {
                    saved.assign(value, value + items);
                    XFree(value);
                }
                // A requestor may leave the property as None; the target's atom then serves as its
                // name.
                answer.xselection.property = request.property != None ? request.property : saveTargets;
                // SAVE_TARGETS has no data to return, so an empty property marks success.
                XChangeProperty(display, request.requestor, answer.xselection.property, XA_ATOM, 32, PropModeReplace,
                                nullptr, 0);
            }
            XSendEvent(display, request.requestor, False, NoEventMask, &answer);
            XSetSelectionOwner(display, clipboard, window, CurrentTime);
            XSync(display, False);
        }
        else if (request.selection == clipboard && request.target == format && ! saved.empty())
        {
            answer.xselection.property = request.property;
            // The bytes have to be in the property before the notification goes out, because the
            // requestor reads them when it arrives.
            XChangeProperty(display, request.requestor, request.property, format, 8, PropModeReplace, saved.data(),
                            static_cast<int>(saved.size()));
            XSendEvent(display, request.requestor, False, NoEventMask, &answer);
            XFlush(display);
        }
        else
        {
            // The property is still None here, so the requestor is refused at once instead of
            // waiting for its own timeout. This covers other formats as well as requests made
            // before anything was saved.
            XSendEvent(display, request.requestor, False, NoEventMask, &answer);
            XFlush(display);
        }
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "manager") == 0)
        return runManager(argv[2]);

    if (argc >= 2 && std::strcmp(argv[1], "hang") == 0)
    {
        auto* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return 2;
        const auto window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        // No event is read after this, so conversion requests pile up unanswered and requestors
        // run into their own time limits. The selection is released when the process ends and its
        // connection closes.
        XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), window, CurrentTime);
        XSync(display, False);
        std::printf("owned\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }

    // The remaining commands use the librarian's own clipboard service. Exit code 2 stands for
    // wrong usage or no connection, 1 for a command that failed.
    CZTRX11ClipboardService clipboard;
    if (! clipboard.isConnected() || argc < 3)
        return 2;
    const auto format = clipboard.registerFormat(argv[2]);

    if (std::strcmp(argv[1], "set") == 0 && argc == 4)
    {
        juce::MemoryBlock bytes;
        // Nothing is printed when the file cannot be read or the clipboard cannot be set, so
        // "owned" appears only on success.
        if (! juce::File(argv[3]).loadFileAsData(bytes) || ! clipboard.setData(format, bytes))
            return 1;
        std::printf("owned\n");
        std::fflush(stdout);
        // Checks once a second whether the format is still available, for about a minute at most,
        // so the process may outlast the loss of the clipboard by up to a second.
        for (int second = 0; second < 60 && clipboard.isFormatAvailable(format); ++second)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        return 0;
    }
    if (std::strcmp(argv[1], "get") == 0)
    {
        juce::MemoryBlock bytes;
        if (! clipboard.getData(format, bytes))
            return 1;
        // Written by size rather than as text, so zero bytes in the data survive and no line end
        // is added.
        std::fwrite(bytes.getData(), 1, bytes.getSize(), stdout);
        return 0;
    }
    // Reached by an unknown command, or by "set" with the wrong number of arguments.
    return 2;
}
