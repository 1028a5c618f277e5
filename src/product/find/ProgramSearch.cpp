/*
 * Rebuilds the visible rows from the found programs, the typed query and the chosen view. The
 * setters store their input and end in refresh(), which starts from empty rows. Duplicate groups
 * and the similarity order are kept as indices, so both are remade or dropped when new batches
 * arrive.
 */
#include "product/find/ProgramSearch.h"

#include <algorithm>

namespace x30417_find
{
void ProgramSearch::setBatches(FoundBatches found)
{
    batches = std::move(found);
    // Taken from the stored member, so the pointers belong to the batches kept here.
    programs = listPrograms(batches);
    groups = findDuplicateGroups(programs);
    similarOrder.clear();
    if (view == View::similar)
        view = View::all; // the program it was close to may be gone
    refresh();
}

void ProgramSearch::setQuery(const juce::String& text)
{
    query = ProgramQuery(text);
    refresh();
}

void ProgramSearch::showAll()
{
    view = View::all;
    refresh();
}

void ProgramSearch::showDuplicatesOnly()
{
    view = View::duplicatesOnly;
    refresh();
}

void ProgramSearch::showSimilarTo(size_t index)
{
    if (index >= programs.size())
        return;
    similarOrder = orderBySimilarity(programs, programs[index]->binary);
    view = View::similar;
    refresh();
}

void ProgramSearch::refresh()
{
    rows.clear();
    groupsShown = 0;
    switch (view)
    {
    case View::all:
        for (size_t i = 0; i < programs.size(); ++i)
            if (matches(i))
                rows.push_back({i, 0});
        break;
    case View::duplicatesOnly:
        for (const auto& group : groups)
        {
            // One match brings in the whole group: if only 5 matches in {2, 5, 9}, three rows of
            // groupSize 3 appear.
            if (! std::any_of(group.begin(), group.end(), [this](size_t index) { return matches(index); }))
                continue;
            for (const auto index : group)
                rows.push_back({index, static_cast<int>(group.size()), groupsShown});
            ++groupsShown;
        }
        break;
    case View::similar:
        for (const auto index : similarOrder)
            if (matches(index))
                rows.push_back({index, 0});
        break;
    }
}
} // namespace x30417_find
