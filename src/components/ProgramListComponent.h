#pragma once

#include "data/DataChangeBroadcaster.h"
#include "ui/DraggableTableListBox.h"
#include "ui/ProgramListControllerInterface.h"
#include "ui/ProgramListViewInterface.h"
#include "ui/SelectedProgramStatus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The table of the library's 14 slots. It keeps the table's selection and
    SelectedProgramStatus in step (so the selected program becomes current and
    is auditioned), applies the mouse's selection rules, starts drags of the
    selected rows and takes drops of rows, preset programs and files.

    The selection rules: a press on an unselected row selects by the usual
    modifier rules; a press on a selected row changes nothing yet, so a
    multiple selection can be dragged, and its release without a drag then
    selects as a click does. Message thread only. */
class ProgramListComponent : public juce::Component,
                             public juce::TableListBoxModel,
                             public data::DataChangeObserver,
                             public ui::DraggableTableListBoxListener,
                             public ui::SelectedProgramStatusObserver,
                             public ui::ProgramListViewListener
{
public:
    /** Drop kinds, in the order they are recognised. */
    enum DropKind
    {
        noDrop = 0,
        listRows = 1,
        presetPrograms = 2,
        libraryFile = 3,
        programFile = 4,
        programInFile = 5,
        presetFile = 6 ///< a preset file from the browser: installed, no slot is its target
    };

    static constexpr int dragThresholdPixels = 5;

    ProgramListComponent(ui::ProgramListViewInterface& view, ui::ProgramListControllerInterface& controller);
    ~ProgramListComponent() override;

    /** The row height, at least 1; one scroll step is one row. */
    void setRowHeight(int height);
    void setDragIds(const juce::String& listId, const juce::String& presetId);
    void setDropColours(juce::Colour highlight, juce::Colour insertLine);

    ui::DraggableTableListBox& getTable() noexcept { return *table; }
    int getDropKind() const noexcept { return dropKind; }

    /** Opens the in-place editor of a row's name. */
    void startRenaming(int row);
    void showRowMenu(int row);

    void resized() override;
    void paint(juce::Graphics&) override;
    bool keyPressed(const juce::KeyPress&) override;

    // juce::TableListBoxModel
    int getNumRows() override;
    void paintRowBackground(juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int columnId, bool selected, juce::Component* existing) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void deleteKeyPressed(int lastRowSelected) override;
    /** The menu a right click on a row shows: Cut, Copy, Paste, Clear, Rename, Send and Receive. */
    juce::PopupMenu makeRowMenu(int row);
    void returnKeyPressed(int lastRowSelected) override;

    void dataChanged() override;
    void selectedProgramStatusChanged() override;

    void rowMouseDown(int row, const juce::MouseEvent&) override;
    void rowMouseUp(int row, const juce::MouseEvent&) override;
    void rowMouseDrag(int row, const juce::MouseEvent&) override;

    bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails&) override;
    void itemDropped(const juce::DragAndDropTarget::SourceDetails&) override;

private:
    void copySelectionFromStatus();
    void selectRows(const std::vector<int>& rows);
    void paintDropIndication(juce::Graphics&, int row, int width, int height);
    void dropPresetPrograms(const juce::var& description);
    void importDroppedPresetFile(const juce::var& description);
    void dropListRows(const juce::var& description);
    void dropLibraryFile(const juce::var& description);
    void dropProgramFile(const juce::var& description);
    void dropProgramInFile(const juce::var& description);

    ui::ProgramListViewInterface& view;
    ui::ProgramListControllerInterface& controller;
    juce::Colour insertLineColour;
    juce::Colour dropHighlightColour;
    juce::String listDragId{"ProgramListDrag"};
    juce::String presetDragId{"PresetDataDrag"};
    int dropKind = noDrop;
    bool selectOnMouseUp = false;
    bool dragStarted = false;
    std::unique_ptr<ui::DraggableTableListBox> table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramListComponent)
};
