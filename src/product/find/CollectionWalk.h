#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

namespace x30417_find
{
/** The library, program and preset files under the places a search looks
    in. A place that is a file counts when its extension is one of the three
    (".plxlib", ".plxprog", ".plxpreset", in any case); a folder is walked
    down. The walk skips hidden entries (a leading "." on Linux, the hidden
    attribute on Windows), follows no symbolic link, junction or other
    reparse point, stays on the file system of the folder it started from and
    visits each folder once, however many names lead to it. Files come in
    name order within a folder, each folder before its subfolders. */
class CollectionWalk
{
public:
    /** Asked between entries; true stops the walk with what it found so far. */
    using StopCheck = std::function<bool()>;

    static std::vector<juce::File> findFiles(const std::vector<juce::File>& places, const StopCheck& shouldStop = {});

    /** Whether a file name is one of the three kinds, ignoring case. */
    static bool isProgramFileName(const juce::String& name);
};
} // namespace x30417_find
