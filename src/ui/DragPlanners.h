#pragma once

#include <list>
#include <map>
#include <vector>

namespace ui
{
/** Where a move of rows puts every slot. The moved slots (ascending) leave
    their places and go in, in their order, at an insertion index between
    rows (0 to the row count); the other slots close up around them. */
class DragInsertOrder
{
public:
    DragInsertOrder(int rowCount, int insertionIndex, const std::vector<int>& movedSlots);
    virtual ~DragInsertOrder() = default;

    /** Entry i is the slot whose program row i shows after the move. */
    const std::vector<int>& getNewOrder() const noexcept { return newOrder; }
    /** The rows the moved slots end up in. */
    const std::vector<int>& getMovedPositions() const noexcept { return movedPositions; }

private:
    std::list<int> currentOrder;
    std::vector<int> newOrder;
    std::vector<int> movedPositions;
};

/** A copy of rows onto the rows from a target row down. Every dragged program
    lands: when they would run past the last row, the block moves up. */
class DragCopyTarget
{
public:
    DragCopyTarget(int rowCount, int targetRow, const std::vector<int>& sourceSlots);
    virtual ~DragCopyTarget() = default;

    /** Target slot to source slot. */
    const std::map<int, int>& getMap() const noexcept { return targets; }

private:
    int rowCount;
    std::map<int, int> targets;
};

/** A copy of preset programs onto the rows from a target row down. Programs
    that do not fit below the last row are left out. */
class DragCopyPreset
{
public:
    DragCopyPreset(int rowCount, int targetRow, const std::vector<int>& codes);
    virtual ~DragCopyPreset() = default;

    /** Target slot to preset program code. */
    const std::map<int, int>& getMap() const noexcept { return targets; }

private:
    int rowCount;
    std::map<int, int> targets;
};
} // namespace ui
