#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** Decides which drags the table takes and receives them. */
class DraggableTableListBoxListener
{
public:
    virtual ~DraggableTableListBoxListener() = default;
    virtual bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails&) = 0;
    virtual void itemDropped(const juce::DragAndDropTarget::SourceDetails&) = 0;
};

/** A table that takes drops. While a drag is over it, it knows the row
    boundary a move would insert at, the row under the pointer, and scrolls
    by itself when the pointer comes near its top or bottom edge. The scroll
    timer runs only while a drag is over the table. Message thread only. */
class DraggableTableListBox : public juce::TableListBox, public juce::DragAndDropTarget, private juce::Timer
{
public:
    static constexpr int timerIntervalMs = 100;

    DraggableTableListBox(juce::TableListBoxModel* model, DraggableTableListBoxListener& listener);
    ~DraggableTableListBox() override;

    bool isInterestedInDragSource(const SourceDetails&) override;
    void itemDragEnter(const SourceDetails&) override;
    void itemDragMove(const SourceDetails&) override;
    void itemDragExit(const SourceDetails&) override;
    void itemDropped(const SourceDetails&) override;

    bool isDragOver() const noexcept { return dragOver; }
    /** The row boundary (0 to the row count) a move would insert at, or -1. */
    int getInsertIndex() const noexcept { return insertIndex; }
    /** The row under the pointer, or -1. */
    int getHoverRow() const noexcept { return hoverRow; }
    /** The share of the scroll range moved every timer tick (negative: up). */
    double getScrollSpeed() const noexcept { return scrollSpeed; }
    bool isScrollTimerRunning() const { return isTimerRunning(); }

    /** One tick of the scroll timer; public so that tests need not wait. */
    void scrollStep();

private:
    void followPointer(juce::Point<int> position);
    void endDrag();
    void timerCallback() override;

    DraggableTableListBoxListener& listener;
    bool dragOver = false;
    int insertIndex = -1;
    int hoverRow = -1;
    double scrollSpeed = 0.0;
    bool ctrlWasDown = false;
};
} // namespace ui
