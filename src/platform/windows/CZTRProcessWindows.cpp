/*
 * Takes the command line from Windows as UTF-16 and prepares stdout and stderr for UTF-8 bytes.
 */
#include "platform/CZTRProcess.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After the basic Windows types it builds on.
#include <shellapi.h>

namespace CZTRProcess
{
juce::StringArray arguments(int, const char* const*)
{
    juce::StringArray result;
    int count = 0;
    if (auto** words = ::CommandLineToArgvW(::GetCommandLineW(), &count))
    {
        // Index 0 is the program itself, so "app.exe -x a" yields "-x" and "a".
        for (int index = 1; index < count; ++index)
            result.add(juce::String(words[index]));
        ::LocalFree(words);
    }
    return result;
}

// Binary mode keeps the C runtime from writing "\n" as "\r\n".
void writeUtf8Output()
{
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
}
} // namespace CZTRProcess
