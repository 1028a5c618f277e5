#include "ui/DraggableTableListBox.h"

namespace ui
{
DraggableTableListBox::DraggableTableListBox(juce::TableListBoxModel* tableModel, DraggableTableListBoxListener& l)
    : juce::TableListBox({}, tableModel), listener(l)
{
}

DraggableTableListBox::~DraggableTableListBox() { stopTimer(); }

bool DraggableTableListBox::isInterestedInDragSource(const SourceDetails& details)
{
    return listener.isInterestedInDragSource(details);
}

void DraggableTableListBox::itemDragEnter(const SourceDetails& details)
{
    dragOver = true;
    ctrlWasDown = juce::ModifierKeys::currentModifiers.isCtrlDown();
    startTimer(timerIntervalMs);
    followPointer(details.localPosition);
}

void DraggableTableListBox::itemDragMove(const SourceDetails& details) { followPointer(details.localPosition); }

void DraggableTableListBox::itemDragExit(const SourceDetails&) { endDrag(); }

void DraggableTableListBox::itemDropped(const SourceDetails& details)
{
    // Where it is released counts, also when the list scrolled under a
    // resting pointer since the last move.
    followPointer(details.localPosition);
    listener.itemDropped(details);
    endDrag();
}

void DraggableTableListBox::followPointer(juce::Point<int> position)
{
    const auto x = position.x;
    const auto y = position.y;
    const auto rowPixels = getRowHeight();
    const auto top = getViewport()->getY();
    const auto scrolled = getViewport()->getViewPositionY();
    const auto inside = x >= 0 && x < getWidth();

    insertIndex = inside ? juce::jlimit(0, getNumRows(), (rowPixels / 2 - top + scrolled + y) / rowPixels) : -1;
    // The header is no row, also when rows are scrolled away under it.
    const auto offset = scrolled - top + y;
    hoverRow = inside && y >= top && offset / rowPixels < getNumRows() ? offset / rowPixels : -1;

    const auto headerHeight = getHeader().getHeight();
    const auto half = rowPixels / 2;
    const auto square = [](int v) { return static_cast<double>(v) * v; };
    if (y < headerHeight)
        scrollSpeed = -square(half) / 3600.0;
    else if (y < headerHeight + half)
        scrollSpeed = -square(headerHeight + half - y) / 3600.0;
    else if (y > getHeight() - half)
        scrollSpeed = square(y - (getHeight() - half) + 1) / 3600.0;
    else
        scrollSpeed = 0.0;
    repaint();
}

void DraggableTableListBox::endDrag()
{
    stopTimer();
    dragOver = false;
    insertIndex = -1;
    hoverRow = -1;
    scrollSpeed = 0.0;
    repaint();
}

void DraggableTableListBox::scrollStep()
{
    if (! dragOver || scrollSpeed == 0.0)
        return;
    auto& view = *getViewport();
    const auto range =
        view.getViewedComponent() != nullptr ? view.getViewedComponent()->getHeight() - view.getViewHeight() : 0;
    const auto position = range > 0 ? static_cast<double>(view.getViewPositionY()) / range : 0.0;
    const auto newY = juce::jmax(0, juce::roundToInt(range * (scrollSpeed + position)));
    view.setViewPosition(view.getViewPositionX(), newY);
}

void DraggableTableListBox::timerCallback()
{
    scrollStep();
    // The rows moved under a resting pointer: what it points at changed.
    if (dragOver && scrollSpeed != 0.0)
        followPointer(getMouseXYRelative());
    // Ctrl turns a move into a copy: show the other indication as soon as it
    // is pressed or released, even while the pointer rests.
    const auto ctrlDown = juce::ModifierKeys::getCurrentModifiersRealtime().isCtrlDown();
    if (ctrlDown != ctrlWasDown)
    {
        ctrlWasDown = ctrlDown;
        repaint();
    }
}
} // namespace ui
