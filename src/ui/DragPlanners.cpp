/*
 * Computes in its constructors where dragged rows land, without touching the programs themselves.
 * A move gives a complete new order of the slots. The two copies give a map from target slot to
 * source: one shifts its block up to make it fit, the other cuts it off at the last row.
 */
#include "ui/DragPlanners.h"

#include <algorithm>

namespace ui
{
DragInsertOrder::DragInsertOrder(int rowCount, int insertionIndex, const std::vector<int>& movedSlots)
{
    for (int slot = 0; slot < rowCount; ++slot)
        currentOrder.push_back(slot);

    // Take the moved slots out; each one above the insertion point moves the
    // point up a row, so it ends up counting the unmoved rows above it.
    auto remaining = currentOrder;
    // With 5 rows, index 3 and slots 1 and 4 moved, only slot 1 lies above, so this drops to 2 and
    // the new order is 0, 2, 1, 4, 3.
    int unmovedAbove = std::clamp(insertionIndex, 0, rowCount);
    int position = 0;
    // position advances on an erase too, so it keeps counting original rows.
    for (auto it = remaining.begin(); it != remaining.end(); ++position)
    {
        if (std::find(movedSlots.begin(), movedSlots.end(), *it) != movedSlots.end())
        {
            if (position < std::clamp(insertionIndex, 0, rowCount))
                --unmovedAbove;
            it = remaining.erase(it);
        }
        else
        {
            ++it;
        }
    }

    auto insertAt = remaining.begin();
    std::advance(insertAt, unmovedAbove);
    std::vector<int> moved;
    for (const auto slot : movedSlots)
        if (slot >= 0 && slot < rowCount && std::find(moved.begin(), moved.end(), slot) == moved.end())
            moved.push_back(slot);
    // Repeated and out-of-range slots were dropped, so newOrder holds each slot exactly once.
    remaining.insert(insertAt, moved.begin(), moved.end());

    newOrder.assign(remaining.begin(), remaining.end());
    for (int i = 0; i < static_cast<int>(moved.size()); ++i)
        movedPositions.push_back(unmovedAbove + i);
}

DragCopyTarget::DragCopyTarget(int rows, int targetRow, const std::vector<int>& sourceSlots) : rowCount(rows)
{
    const auto count = std::min(static_cast<int>(sourceSlots.size()), rowCount);
    // With 10 rows, target 8 and 4 sources, the block starts at 6.
    const auto start = std::max(0, std::min(targetRow, rowCount - count));
    for (int j = 0; j < count; ++j)
        targets[start + j] = sourceSlots[static_cast<size_t>(j)];
}

DragCopyPreset::DragCopyPreset(int rows, int targetRow, const std::vector<int>& codes) : rowCount(rows)
{
    if (targetRow < 0 || targetRow >= rowCount)
        return;
    // With 10 rows, target 8 and 4 codes, only the first 2 land.
    const auto count = std::min(static_cast<int>(codes.size()), rowCount - targetRow);
    for (int j = 0; j < count; ++j)
        targets[targetRow + j] = codes[static_cast<size_t>(j)];
}
} // namespace ui
