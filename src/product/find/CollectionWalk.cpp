/*
 * Collects program files by walking each place breadth first, with a queue of folders still to
 * open. Entries are described before they are used, and that description decides whether they are
 * skipped, queued or tested by name. One set of visited folders serves all places, so places that
 * overlap do not have a folder walked twice.
 */
#include "product/find/CollectionWalk.h"

#include "platform/CZTRFileSystem.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <set>
#include <utility>

namespace x30417_find
{
bool CollectionWalk::isProgramFileName(const juce::String& name)
{
    // The length test refuses a name that is nothing but the extension, such as ".plxlib".
    for (const char* extension : {".plxlib", ".plxprog", ".plxpreset"})
        if (name.endsWithIgnoreCase(extension) && name.length() > static_cast<int>(std::strlen(extension)))
            return true;
    return false;
}

std::vector<juce::File> CollectionWalk::findFiles(const std::vector<juce::File>& places, const StopCheck& shouldStop)
{
    std::vector<juce::File> files;
    std::set<std::pair<juce::uint64, juce::uint64>> visited;
    const auto stopped = [&] { return shouldStop && shouldStop(); };

    for (const auto& place : places)
    {
        // A place is not tested for being hidden, unlike the entries below it: a hidden folder
        // that is named outright is walked.
        const auto start = CZTRFileSystem::describeEntry(place);
        if (! start.exists || start.isLink)
            continue;
        if (! start.isFolder)
        {
            if (isProgramFileName(place.getFileName()))
                files.push_back(place);
            continue;
        }

        std::deque<juce::File> folders{place};
        while (! folders.empty() && ! stopped())
        {
            const auto folder = folders.front();
            folders.pop_front();
            const auto entry = CZTRFileSystem::describeEntry(folder);
            // The device is compared before the insert, so a folder on another file system is not
            // marked as visited and stays open to a place that starts there.
            if (! entry.exists || entry.device != start.device || ! visited.insert({entry.device, entry.node}).second)
                continue;

            auto children =
                folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no);
            // Natural order puts "Set 2" before "Set 10". Subfolders join the queue in this order
            // too, so it also decides the order of the walk.
            std::sort(children.begin(), children.end(),
                      [](const juce::File& a, const juce::File& b)
                      { return a.getFileName().compareNatural(b.getFileName()) < 0; });
            for (const auto& child : children)
            {
                if (stopped())
                    break;
                const auto childEntry = CZTRFileSystem::describeEntry(child);
                if (! childEntry.exists || childEntry.isLink || childEntry.isHidden)
                    continue;
                if (childEntry.isFolder)
                    folders.push_back(child);
                else if (isProgramFileName(child.getFileName()))
                    files.push_back(child);
            }
        }
    }
    return files;
}
} // namespace x30417_find
