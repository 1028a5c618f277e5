#pragma once

#include <juce_core/juce_core.h>

/** What a process gets from the system it runs on: its arguments and its
    standard output. */
namespace CZTRProcess
{
/** The command line's arguments after the program's name, as the user typed
    them: on Linux the bytes of argv read as UTF-8 (a broken sequence becomes
    U+FFFD), on Windows the wide command line, since the narrow argv turns
    characters outside the system's code page (Japanese file names) into
    question marks. */
juce::StringArray arguments(int argc, const char* const* argv);

/** Makes standard output and standard error take the UTF-8 bytes the program
    writes as they are, on a console and into a pipe or file alike (on Windows:
    no newline translation, and a console that shows UTF-8). */
void writeUtf8Output();
} // namespace CZTRProcess
