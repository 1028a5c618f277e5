#pragma once

#include "product/find/DuplicateFinder.h"
#include "product/find/FoundProgram.h"
#include "product/find/ProgramQuery.h"

namespace x30417_find
{
/** The found programs as a search shows them: those the typed query matches,
    all of them, only the duplicates (whole groups, a group shown when one of
    its programs matches), or ordered by how close they are to one program.
    The groups are made when the programs arrive, so that a new query costs
    one pass over them. It holds the batches it shows (shared, not copied). */
class ProgramSearch
{
public:
    enum class View
    {
        all,
        duplicatesOnly,
        similar
    };

    struct Row
    {
        size_t index = 0;  ///< into getPrograms()
        int groupSize = 0; ///< in duplicatesOnly, how many programs hold the sound
        int group = 0;     ///< in duplicatesOnly, the group's number among those shown (from 0)
    };

    void setBatches(FoundBatches found);
    void setQuery(const juce::String& text);
    void showAll();
    void showDuplicatesOnly();
    /** Orders by similarity to the program at `index` (an init sound is never ranked). */
    void showSimilarTo(size_t index);

    View getView() const noexcept { return view; }
    const std::vector<Row>& getRows() const noexcept { return rows; }
    const std::vector<const FoundProgram*>& getPrograms() const noexcept { return programs; }
    /** How many groups the duplicates view shows. */
    int getNumGroupsShown() const noexcept { return groupsShown; }

private:
    void refresh();
    bool matches(size_t index) const { return query.matches(programs[index]->binary, programs[index]->author); }

    FoundBatches batches;
    std::vector<const FoundProgram*> programs;
    std::vector<DuplicateGroup> groups;
    std::vector<size_t> similarOrder;
    ProgramQuery query{{}};
    View view = View::all;
    std::vector<Row> rows;
    int groupsShown = 0;
};
} // namespace x30417_find
