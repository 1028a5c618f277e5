/*
 * Checks the arithmetic of drag and drop on a list of 14 rows, without any window. One planner
 * gives the new order when rows are moved, two others map target rows to sources when programs are
 * copied, and the description classes pack a drag into a var and read it back. Descriptions of the
 * wrong shape must come out as invalid and not as an empty drag.
 */
#include "TestSupport.h"
#include "ui/DragPlanners.h"
#include "ui/ProgramPaneDragItem.h"

namespace
{
// Takes the front by value and extends that copy. The tables use it to split an order where the
// moved rows end.
std::vector<int> concat(std::vector<int> front, const std::vector<int>& rest)
{
    for (const auto slot : rest)
        front.push_back(slot);
    return front;
}
} // namespace

TEST(DragInsertOrder, MovesTheSlotsToTheInsertionPointAndClosesUp)
{
    struct Case
    {
        int insertionIndex;
        std::vector<int> moved;
        // Entry i is the old slot that stands in row i after the move.
        std::vector<int> newOrder;
        std::vector<int> positions;
    };
    // The insertion index is a boundary in the old numbering, from 0 to 14. Moved rows above it
    // leave a gap, so their number is taken off: with index 9 and rows 2 and 3 the block starts at
    // 9 - 2 = 7. With index 6 and rows 4 and 10 only row 4 lies above, so it starts at 5.
    const Case cases[] = {
        {0, {1, 3}, concat({1, 3, 0, 2}, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), {0, 1}},
        {14, {0}, concat({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {0}), {13}},
        // Its own boundaries, above and below: nothing moves.
        {5, {5}, concat({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {}), {5}},
        {6, {5}, concat({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {}), {5}},
        // Down past other rows: the moved rows above the point do not count.
        {9, {2, 3}, concat({0, 1, 4, 5, 6, 7, 8, 2, 3}, {9, 10, 11, 12, 13}), {7, 8}},
        // Rows on both sides of the point.
        {6, {4, 10}, concat({0, 1, 2, 3, 5, 4, 10}, {6, 7, 8, 9, 11, 12, 13}), {5, 6}},
    };
    for (const auto& c : cases)
    {
        const ui::DragInsertOrder plan(14, c.insertionIndex, c.moved);
        EXPECT_EQ(plan.getNewOrder(), c.newOrder) << "insertion index " << c.insertionIndex;
        EXPECT_EQ(plan.getMovedPositions(), c.positions) << "insertion index " << c.insertionIndex;
    }
}

// The maps go from target row to source. Three rows from row 12 would need row 14, so the first
// planner starts at 14 - 3 = 11. The second keeps its start at 11 and fills rows 11 to 13.
TEST(DragCopyPlans, LandEveryRowOrDropWhatDoesNotFit)
{
    // Three rows onto B6: the block moves up so that all three land.
    EXPECT_EQ(ui::DragCopyTarget(14, 12, {0, 1, 2}).getMap(), (std::map<int, int>{{11, 0}, {12, 1}, {13, 2}}));
    // Sources may have gaps, targets do not: 7 and 9 land in rows 4 and 5.
    EXPECT_EQ(ui::DragCopyTarget(14, 4, {7, 9}).getMap(), (std::map<int, int>{{4, 7}, {5, 9}}));

    // Five preset programs onto B5: the two that do not fit are left out.
    EXPECT_EQ(ui::DragCopyPreset(14, 11, {10, 11, 12, 13, 14}).getMap(),
              (std::map<int, int>{{11, 10}, {12, 11}, {13, 12}}));
    EXPECT_TRUE(ui::DragCopyPreset(14, -1, {1}).getMap().empty());
}

TEST(DragDescriptions, RoundTripAndRejectWhatHasNotTheirShape)
{
    ui::ProgramListDragItem rows;
    rows.addSlot(1);
    rows.addSlot(3);
    const ui::ProgramListDragItem back(rows.toVar());
    EXPECT_TRUE(back.isValid());
    EXPECT_EQ(back.getId(), "ProgramListDragItem");
    EXPECT_EQ(back.getSlots(), (std::vector<int>{1, 3}));

    ui::PresetDataDragItem presets;
    presets.addCode(ui::PresetDataDragItem::makeCode(70, 499)); // past the 64th preset: no 16-bit cut
    const ui::PresetDataDragItem presetsBack(presets.toVar());
    // This is 72179, which does not fit in 16 bits; preset 64 alone already gives 65536.
    EXPECT_EQ(presetsBack.getCodes(), (std::vector<int>{70 * 1024 + 499}));

    // The inner array has the file path first and the program indexes after it; the outer one
    // pairs the identifier with that array.
    juce::Array<juce::var> dataPayload{juce::var("/a/b.plxlib"), juce::var(4), juce::var(2.5), juce::var("7")};
    const ui::TreeViewDataDragItem data(
        juce::var(juce::Array<juce::var>{juce::var("TreeViewProgramDataDragItem"), juce::var(dataPayload)}));
    EXPECT_EQ(data.getFile(), "/a/b.plxlib");
    EXPECT_EQ(data.getProgramIndexes(), std::vector<int>{4}) << "only true integers are indexes";

    // A valid description is an array of a text identifier and an array. These break that in turn:
    // no value, a bare text, a number as identifier, a payload that is no array, and no payload.
    const juce::var notDescriptions[] = {
        juce::var(),
        juce::var("ProgramListDragItem"),
        juce::var(juce::Array<juce::var>{juce::var(5), juce::var(juce::Array<juce::var>{})}),
        juce::var(juce::Array<juce::var>{juce::var("ProgramListDragItem"), juce::var(3)}),
        juce::var(juce::Array<juce::var>{juce::var("ProgramListDragItem")}),
    };
    for (const auto& description : notDescriptions)
    {
        EXPECT_FALSE(ui::ProgramPaneDragItem(description).isValid()) << juce::JSON::toString(description);
        EXPECT_FALSE(ui::PresetDataDragItem(description).isValid());
        EXPECT_TRUE(ui::ProgramPaneDragItem::idOf(description).isEmpty());
    }
}
