#pragma once

// Targets that read files of the user's configuration folder get a private one
// for the life of the process, in memory where the system offers it.

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace fuzzing
{
inline juce::File useOwnConfigFolder()
{
    const juce::File shm("/dev/shm");
    const auto parent = shm.isDirectory() ? shm : juce::File::getSpecialLocation(juce::File::tempDirectory);
    static const auto folder = [&parent]
    {
        // mkdtemp picks and creates the name in one step, so fuzzers started
        // side by side never share a folder.
        auto pattern = parent.getChildFile("pellix-fuzz-config-XXXXXX").getFullPathName().toStdString();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return juce::File(pattern);
    }();
    ::setenv("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
    std::atexit([] { folder.deleteRecursively(); });
    return folder;
}
} // namespace fuzzing
