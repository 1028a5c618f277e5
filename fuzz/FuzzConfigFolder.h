#pragma once

// Targets that read files of the user's configuration folder get a private one
// for the life of the process, in memory where the system offers it.

#include <juce_core/juce_core.h>

#include <cstdlib>

#ifdef _WIN32
#include <direct.h>
#endif

namespace fuzzing
{
inline juce::File useOwnConfigFolder()
{
    const juce::File shm("/dev/shm");
    const auto parent = shm.isDirectory() ? shm : juce::File::getSpecialLocation(juce::File::tempDirectory);
    static const auto folder = [&parent]
    {
    // The name is picked and created in one step that fails on an existing
    // folder, so fuzzers started side by side never share a folder.
#ifdef _WIN32
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const auto candidate = parent.getChildFile(
                "pellix-fuzz-config-" + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()));
            if (::_wmkdir(candidate.getFullPathName().toWideCharPointer()) == 0)
                return candidate;
        }
        std::abort();
#else
        auto pattern = parent.getChildFile("pellix-fuzz-config-XXXXXX").getFullPathName().toStdString();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return juce::File(pattern);
#endif
    }();
    // The override of the configuration folder that every system honours.
#ifdef _WIN32
    ::_putenv_s("PELLIX_CONFIG_HOME", folder.getFullPathName().toRawUTF8());
#else
    ::setenv("PELLIX_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
#endif
    std::atexit([] { folder.deleteRecursively(); });
    return folder;
}
} // namespace fuzzing
