#include "product/find/DuplicateFinder.h"

#include <algorithm>
#include <map>

namespace x30417_find
{
namespace
{
using x30417_data::ProgramData;

bool isNameByte(size_t index) noexcept
{
    return index >= static_cast<size_t>(ProgramData::nameOffset) &&
           index < static_cast<size_t>(ProgramData::nameOffset + ProgramData::nameLength);
}

/** The binary with its name bytes zeroed: equal keys, same sound. */
x30417_data::ProgramBinary soundKey(const ProgramData& program) noexcept
{
    auto key = program.getBinary();
    for (size_t i = 0; i < key.size(); ++i)
        if (isNameByte(i))
            key[i] = 0;
    return key;
}

bool isUsersOwnPlace(Origin origin) noexcept { return origin == Origin::file || origin == Origin::installedPreset; }
} // namespace

bool isSameSound(const ProgramData& a, const ProgramData& b) noexcept { return countDifferingBytes(a, b) == 0; }

bool isInitSound(const ProgramData& program) noexcept
{
    static const ProgramData init;
    return isSameSound(program, init);
}

int countDifferingBytes(const ProgramData& a, const ProgramData& b) noexcept
{
    int differing = 0;
    for (size_t i = 0; i < a.getBinary().size(); ++i)
        if (! isNameByte(i) && a.getBinary()[i] != b.getBinary()[i])
            ++differing;
    return differing;
}

std::vector<DuplicateGroup> findDuplicateGroups(const FoundPrograms& found)
{
    std::map<x30417_data::ProgramBinary, size_t> groupOfKey;
    std::vector<DuplicateGroup> groups;
    for (size_t i = 0; i < found.size(); ++i)
    {
        if (isInitSound(found[i].program))
            continue;
        const auto [entry, isNew] = groupOfKey.emplace(soundKey(found[i].program), groups.size());
        if (isNew)
            groups.emplace_back();
        groups[entry->second].push_back(i);
    }
    // Backups and the open library copy what is on the instrument: they join
    // a group, but a sound is a duplicate only when two of the user's own
    // files or presets hold it.
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [&](const DuplicateGroup& group)
                                {
                                    return std::count_if(group.begin(), group.end(),
                                                         [&](size_t index)
                                                         { return isUsersOwnPlace(found[index].origin); }) < 2;
                                }),
                 groups.end());
    return groups;
}

std::vector<size_t> orderBySimilarity(const FoundPrograms& found, const ProgramData& reference)
{
    std::vector<std::pair<int, size_t>> ranked;
    for (size_t i = 0; i < found.size(); ++i)
        if (! isInitSound(found[i].program))
            ranked.emplace_back(countDifferingBytes(found[i].program, reference), i);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> order;
    order.reserve(ranked.size());
    for (const auto& entry : ranked)
        order.push_back(entry.second);
    return order;
}
} // namespace x30417_find
