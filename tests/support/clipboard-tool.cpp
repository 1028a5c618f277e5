// A second process on the clipboard for the clipboard tests:
//   clipboard-tool set FORMAT FILE   owns the clipboard with the file's bytes until it loses it or is killed
//   clipboard-tool get FORMAT        writes the clipboard's bytes of that format to standard output
//   clipboard-tool hang              takes the clipboard and never answers anyone
#include "platform/x11/CZTRX11ClipboardService.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "hang") == 0)
    {
        auto* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return 2;
        const auto window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), window, CurrentTime);
        XSync(display, False);
        std::printf("owned\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }

    CZTRX11ClipboardService clipboard;
    if (! clipboard.isConnected() || argc < 3)
        return 2;
    const auto format = clipboard.registerFormat(argv[2]);

    if (std::strcmp(argv[1], "set") == 0 && argc == 4)
    {
        juce::MemoryBlock bytes;
        if (! juce::File(argv[3]).loadFileAsData(bytes) || ! clipboard.setData(format, bytes))
            return 1;
        std::printf("owned\n");
        std::fflush(stdout);
        for (int second = 0; second < 60 && clipboard.isFormatAvailable(format); ++second)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        return 0;
    }
    if (std::strcmp(argv[1], "get") == 0)
    {
        juce::MemoryBlock bytes;
        if (! clipboard.getData(format, bytes))
            return 1;
        std::fwrite(bytes.getData(), 1, bytes.getSize(), stdout);
        return 0;
    }
    return 2;
}
