// The Windows clipboard from outside the librarian, for the scenarios that
// drive it under Wine:
//   windows-clipboard-tool clear          empties the clipboard
//   windows-clipboard-tool get FORMAT     writes the clipboard's bytes of that format to standard output
// Exits with 1 when the clipboard cannot be used or holds no such data.
#include "platform/CZTRProcess.h"
#include "platform/windows/CZTRWindowsClipboardService.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    CZTRProcess::writeUtf8Output();
    CZTRWindowsClipboardService clipboard;
    if (argc == 2 && std::strcmp(argv[1], "clear") == 0)
    {
        // Replacing the whole content with a format nobody reads leaves nothing of a program behind.
        const auto format = clipboard.registerFormat("pellix-scenario-empty");
        return format != 0 && clipboard.setData(format, juce::MemoryBlock(1)) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "get") == 0)
    {
        juce::MemoryBlock data;
        if (! clipboard.getData(clipboard.registerFormat(argv[2]), data))
            return 1;
        return std::fwrite(data.getData(), 1, data.getSize(), stdout) == data.getSize() ? 0 : 1;
    }
    std::fprintf(stderr, "usage: windows-clipboard-tool clear | get FORMAT\n");
    return 2;
}
