#pragma once

#include "components/ProgramListItemMouseListener.h"
#include "product/data/LibraryData.h"
#include "ui/ProgramListViewInterface.h"

namespace x30417_ui
{
/** The program list's seven columns (SLOT, NAME, VCO1, VCO2, SCALE, REPEAT,
    AUTHOR) over the library's 14 slots: row i is slot i. It fills the cells
    and turns the mouse events of their labels into row events for its
    listeners. Message thread only. */
class ProgramListView : public ui::ProgramListViewInterface, public ProgramListItemMouseListener
{
public:
    enum ColumnId
    {
        slotColumn = 1,
        nameColumn,
        vco1Column,
        vco2Column,
        scaleColumn,
        repeatColumn,
        authorColumn
    };

    explicit ProgramListView(x30417_data::LibraryData& libraryToShow);

    /** The height of the rows, as the preferences last set it: kept here, so
        that filling a cell reads no preferences. */
    void setRowHeight(int height) noexcept { rowHeight = height; }

    int getNumRows() override { return x30417_data::slotCount; }
    int getNumColumns() override { return authorColumn; }
    juce::String getColumnName(int columnId) override;
    /** The fixed columns (VCO1 to REPEAT) are at least as wide as the widest
        text they can show in the list's font of the moment, and NAME gives
        up what they take beyond the list's width; AUTHOR keeps its width. */
    int getColumnWidth(int columnId) override;
    /** The width of the list the columns share, and the height of its header. */
    static constexpr int listWidth = 658;
    static constexpr float listHeaderHeight = 28.0f;
    /** The widest text of the column in the default label font, at least 20
        (slot 20 and repeat 25 are not measured), plus 5. */
    int getColumnMinimumWidth(int columnId) override;
    int getColumnPropertyFlags(int columnId) override;
    void paintRowBackground(juce::Graphics&, int row, int width, int height, bool selected) override;
    juce::Component* refreshComponentForCell(int row, int columnId, bool selected, juce::Component* existing) override;

    /** The text a cell shows. */
    juce::String getCellText(int row, int columnId) const;
    /** What a column other than SLOT shows of a program, as the list shows it. */
    static juce::String getColumnText(const x30417_data::ProgramData& program, int columnId);

    void mouseDownOnItem(juce::Component& item, const juce::MouseEvent&) override;
    void mouseUpOnItem(juce::Component& item, const juce::MouseEvent&) override;
    void mouseDragOnItem(juce::Component& item, const juce::MouseEvent&) override;

private:
    static int rowOf(juce::Component& item);
    /** Every text a fixed column can show, whatever the program. */
    static juce::StringArray possibleTexts(int columnId);

    x30417_data::LibraryData* library;
    int rowHeight;
};
} // namespace x30417_ui
