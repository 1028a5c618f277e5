#pragma once

#include "data/ListenerHolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
/** Told by the view when the mouse is pressed, released or dragged on a row's
    cells. */
class ProgramListViewListener
{
public:
    virtual ~ProgramListViewListener() = default;
    virtual void rowMouseDown(int row, const juce::MouseEvent&) = 0;
    virtual void rowMouseUp(int row, const juce::MouseEvent&) = 0;
    virtual void rowMouseDrag(int row, const juce::MouseEvent&) = 0;
};

/** What the program list shows: its rows, its columns and the cell
    components. Column ids count from 1. */
class ProgramListViewInterface : public ListenerHolder<ProgramListViewListener>
{
public:
    ~ProgramListViewInterface() override = default;

    virtual int getNumRows() = 0;
    virtual int getNumColumns() = 0;
    virtual juce::String getColumnName(int columnId) = 0;
    virtual int getColumnWidth(int columnId) = 0;
    virtual int getColumnMinimumWidth(int columnId) = 0;
    /** juce::TableHeaderComponent::ColumnPropertyFlags. */
    virtual int getColumnPropertyFlags(int columnId) = 0;
    virtual void paintRowBackground(juce::Graphics&, int row, int width, int height, bool selected) = 0;
    /** Updates (or makes) the component of one cell; the table owns it. */
    virtual juce::Component* refreshComponentForCell(int row, int columnId, bool selected,
                                                     juce::Component* existing) = 0;
};
} // namespace ui
