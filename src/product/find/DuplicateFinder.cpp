#include "product/find/DuplicateFinder.h"

#include <algorithm>

namespace x30417_find
{
namespace
{
using x30417_data::ProgramBinary;
using x30417_data::ProgramData;

bool isNameByte(size_t index) noexcept
{
    return index >= static_cast<size_t>(ProgramData::nameOffset) &&
           index < static_cast<size_t>(ProgramData::nameOffset + ProgramData::nameLength);
}

bool isUsersOwnPlace(Origin origin) noexcept { return origin == Origin::file || origin == Origin::installedPreset; }
} // namespace

int countDifferingBytes(const ProgramBinary& a, const ProgramBinary& b) noexcept
{
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (! isNameByte(i) && a[i] != b[i])
            ++differing;
    return differing;
}

bool isInitSound(const ProgramBinary& binary) noexcept
{
    return countDifferingBytes(binary, x30417_data::initProgramBinary) == 0;
}

std::vector<DuplicateGroup> findDuplicateGroups(const std::vector<const FoundProgram*>& found)
{
    // The programs in order of their sound, then of where they were found: a
    // run of equal sounds is a group. No copy of the bytes is made, so even a
    // large collection groups in little memory.
    const auto soundLess = [&](size_t a, size_t b)
    {
        const auto& x = found[a]->binary;
        const auto& y = found[b]->binary;
        for (size_t i = 0; i < x.size(); ++i)
            if (! isNameByte(i) && x[i] != y[i])
                return x[i] < y[i];
        return a < b;
    };
    std::vector<size_t> order;
    order.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i)
        if (! isInitSound(found[i]->binary))
            order.push_back(i);
    std::sort(order.begin(), order.end(), soundLess);

    // Backups and the open library copy what is on the instrument: they join
    // a group, but a sound is a duplicate only when two of the user's own
    // files or presets hold it.
    std::vector<DuplicateGroup> groups;
    for (size_t start = 0; start < order.size();)
    {
        auto end = start + 1;
        while (end < order.size() && countDifferingBytes(found[order[start]]->binary, found[order[end]]->binary) == 0)
            ++end;
        const auto own = std::count_if(order.begin() + static_cast<std::ptrdiff_t>(start),
                                       order.begin() + static_cast<std::ptrdiff_t>(end),
                                       [&](size_t index) { return isUsersOwnPlace(found[index]->getOrigin()); });
        if (own >= 2)
            groups.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(start),
                                order.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    std::sort(groups.begin(), groups.end(),
              [](const DuplicateGroup& a, const DuplicateGroup& b) { return a[0] < b[0]; });
    return groups;
}

std::vector<size_t> orderBySimilarity(const std::vector<const FoundProgram*>& found, const ProgramBinary& reference)
{
    std::vector<std::pair<int, size_t>> ranked;
    for (size_t i = 0; i < found.size(); ++i)
        if (! isInitSound(found[i]->binary))
            ranked.emplace_back(countDifferingBytes(found[i]->binary, reference), i);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> order;
    order.reserve(ranked.size());
    for (const auto& entry : ranked)
        order.push_back(entry.second);
    return order;
}
} // namespace x30417_find
