/*
 * Drives the program list in the real main window: cells, renaming, selection, keys, drags, drops,
 * menus and the program finder. The fixture opens the window on fourteen named programs and offers
 * helpers that reach into the live components, make mouse events and play a whole drag. Changes
 * run through three global places: the library that holds the programs, the undo manager and the
 * selection status. Most helpers drain the message queue after acting, because the list reports
 * and applies part of its work through messages. Tests that count undo steps empty the history
 * first.
 */
#include "ScriptedPrompts.h"
#include "TestSupport.h"
#include "application/ApplicationUndoManager.h"
#include "components/FindProgramsComponent.h"
#include "components/MainComponent.h"
#include "components/ProgramListItemComponentWrapper.h"
#include "platform/CZTRResource.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "product/file/LibraryFile.h"
#include "product/file/ProgramFile.h"
#include "product/preferences/PreferencesData.h"
#include "product/ui/InterfaceFonts.h"
#include "product/ui/MainWindowManager.h"
#include "ui/ModalDialogState.h"
#include "ui/ProgramPaneDragItem.h"
#include "ui/SelectedProgramStatus.h"

namespace
{
using Table = ui::DraggableTableListBox;
// The pointer positions in these tests are worked out from these two heights. Row r begins at 28 +
// 25 * r, so row 2 covers y 78 to 102, as long as the list is not scrolled or given another row
// height.
constexpr int rowHeight = 25;
constexpr int headerHeight = 28;

// Reads the library and not the label, so it tells what is stored whatever the list shows.
juce::String nameOf(int slot)
{
    return x30417_data::DataCenter::getInstance()->getLibrary().getProgram(slot).getName();
}

/** The main window open on a library whose programs are named "Prog 0" to
    "Prog 13", with 25-pixel rows. */
class ProgramList : public pellix_test::SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        x30417_ui::registerNamedFonts();
        // Set before the window opens, like the names below, so that the list has both from its
        // first layout.
        x30417_preferences::PreferencesData::getInstance()->setInt("ProgramListHeight", rowHeight);
        for (int slot = 0; slot < x30417_data::slotCount; ++slot)
            library().getProgram(slot).setName("Prog " + std::to_string(slot));
        x30417_ui::MainWindowManager::getInstance()->openWindow();
        pellix_test::drainMessageQueue();
    }

    void TearDown() override
    {
        // JUCE keeps the current modifiers in a static. They are reset here so that a key held by
        // one test does not change what a drop does in the next.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        x30417_ui::MainWindowManager::getInstance()->closeWindow();
        SingletonTest::TearDown();
    }

    static x30417_data::LibraryData& library() { return x30417_data::DataCenter::getInstance()->getLibrary(); }
    static application::ApplicationUndoManager& undo() { return *application::ApplicationUndoManager::getInstance(); }

    // Valid just while the main window is open. The component is looked up anew on each call, so
    // nothing here refers to a window closed earlier.
    static MainComponent& content()
    {
        return *dynamic_cast<MainComponent*>(
            x30417_ui::MainWindowManager::getInstance()->getWindow()->getContentComponent());
    }
    static ProgramListComponent& list() { return content().getProgramPane().getRightPane().getProgramList(); }
    static Table& table() { return list().getTable(); }

    // A JUCE table has components for the rows on show, so the row must be in view. Rows can be
    // reused when the table updates; fetch the cell again after a change instead of keeping the
    // reference.
    static ProgramListItemComponentWrapper& cell(int row, int columnId)
    {
        auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*>(table().getCellComponent(columnId, row));
        EXPECT_NE(wrapper, nullptr) << "row " << row << " column " << columnId;
        return *wrapper;
    }

    // The set is ordered, so the rows come out ascending whatever the order they were clicked in.
    static std::vector<int> selectedRows()
    {
        std::vector<int> rows;
        const auto set = table().getSelectedRows();
        for (int i = 0; i < set.size(); ++i)
            rows.push_back(set[i]);
        return rows;
    }

    static void select(const std::vector<int>& rows)
    {
        juce::SparseSet<int> set;
        // Ranges exclude their end, so a single row r is the range from r to r + 1.
        for (const auto row : rows)
            set.addRange({row, row + 1});
        table().setSelectedRows(set);
        // The selection status and the current program follow the table through messages; after
        // the drain they agree with it.
        pellix_test::drainMessageQueue();
    }

    /** A mouse event on a row's name label, at a distance from where the
        button went down. */
    static juce::MouseEvent mouseOn(int row, juce::ModifierKeys mods, juce::Point<float> moved = {})
    {
        // Column 2 holds the name. The positions are relative to its label, which is both the
        // target and the origin of the event.
        auto& label = cell(row, 2).getLabel();
        const juce::Point<float> down(10.0f, 5.0f);
        const auto now = juce::Time::getCurrentTime();
        // The position where the button went down stays put while the event's own position moves.
        // The last argument marks the event as a drag as soon as there is some distance.
        return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), down + moved, mods,
                                juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &label, &label, now,
                                down, now, 1, moved != juce::Point<float>());
    }

    // Return commits the text and Escape discards it. A failed assertion leaves this helper alone;
    // the calling test goes on.
    static void renameWithEditor(int row, int columnId, const juce::String& typed, int key = juce::KeyPress::returnKey)
    {
        auto& label = cell(row, columnId).getLabel();
        label.showEditor();
        auto* editor = label.getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        // Replaces the whole text at once; the caret and what was selected do not matter here.
        editor->setText(typed);
        editor->keyPressed(juce::KeyPress(key));
        pellix_test::drainMessageQueue();
    }

    /** Drags a description over the table to a position and drops it. */
    static void drop(const juce::var& description, juce::Point<int> position)
    {
        // The list is named as the source and the position is relative to the table.
        const juce::DragAndDropTarget::SourceDetails details(description, &list(), position);
        // JUCE asks this before it offers a drag to a target, so an unsuitable description ends
        // here and never reaches the drop.
        ASSERT_TRUE(table().isInterestedInDragSource(details));
        table().itemDragEnter(details);
        table().itemDropped(details);
        // Some drops, such as that of a whole library, do their work after itemDropped has
        // returned.
        pellix_test::drainMessageQueue();
    }

    /** A point inside a row, or on the boundary above it. */
    static juce::Point<int> insideRow(int row) { return {100, headerHeight + row * rowHeight + rowHeight / 2}; }
    // Boundary r is also the lower edge of row r - 1. A drop there goes between two rows, whereas
    // one made with insideRow is aimed at the row itself: row 12 gives y 28 + 300 + 12 = 340.
    static juce::Point<int> boundaryAbove(int row) { return {100, headerHeight + row * rowHeight}; }
};
} // namespace

TEST_F(ProgramList, ShowsTheFourteenSlotsInSevenColumns)
{
    auto& header = table().getHeader();
    EXPECT_EQ(header.getNumColumns(true), 7);
    EXPECT_EQ(header.getHeight(), headerHeight);
    const std::pair<const char*, int> columns[] = {{"SLOT", 48},  {"NAME", 160},  {"VCO1", 70},  {"VCO2", 70},
                                                   {"SCALE", 70}, {"REPEAT", 70}, {"AUTHOR", 90}};
    // Column ids count from 1 and the table above from 0.
    for (int id = 1; id <= 7; ++id)
    {
        EXPECT_EQ(header.getColumnName(id), columns[id - 1].first);
        EXPECT_EQ(header.getColumnWidth(id), columns[id - 1].second);
    }
    EXPECT_EQ(table().getRowHeight(), rowHeight);
    // Header and rows take 28 + 14 * 25 = 378 of the 445 pixels, so at this row height every row
    // is on show and has a cell.
    EXPECT_EQ(list().getBounds(), juce::Rectangle<int>(0, 0, 659, 445));

    select({0, 7});
    // Rows 0 and 7 are selected, 6 and 13 are not. Both rows of a letter must show the same
    // colour, so the selection must not recolour the slot label, unlike the name label checked
    // further down.
    for (const auto& [row, label, colour] : {std::tuple{0, "A1", 0xffff4500u}, std::tuple{6, "A7", 0xffff4500u},
                                             std::tuple{7, "B1", 0xff00ffffu}, std::tuple{13, "B7", 0xff00ffffu}})
    {
        auto& slot = cell(row, 1).getLabel();
        EXPECT_EQ(slot.getText(), label);
        EXPECT_EQ(slot.findColour(juce::Label::textColourId).getARGB(), colour) << label << ", selected or not";
        EXPECT_FALSE(slot.isEditableOnDoubleClick());
    }
    EXPECT_EQ(cell(3, 2).getLabel().getText(), "Prog 3");
    EXPECT_TRUE(cell(3, 2).getLabel().isEditableOnDoubleClick());
    EXPECT_EQ(cell(3, 3).getLabel().getText(), "TRI.");
    EXPECT_EQ(cell(3, 6).getLabel().getText(), "OFF");
    EXPECT_EQ(cell(0, 2).getLabel().findColour(juce::Label::textColourId), juce::Colours::white) << "selected";
    EXPECT_EQ(cell(3, 2).getLabel().findColour(juce::Label::textColourId), juce::Colour(0xffd3d3d3));

    // The row height follows the preferences.
    x30417_preferences::PreferencesData::getInstance()->setInt("ProgramListHeight", 40);
    // Called directly, as a change of the preferences would do it.
    content().getProgramPane().getRightPane().preferencesDataChanged();
    EXPECT_EQ(table().getRowHeight(), 40);
}

TEST_F(ProgramList, RenamingKeepsTheAllowedCharactersAsOneUndoStep)
{
    struct Case
    {
        const char* typed;
        const char* stored;
        bool undoable;
    };
    // Characters outside the set go first, then the text is cut to 16. In the first case ~ and _
    // fall out; in the second the 16th character is the n of "an". When nothing is left, or the
    // name is the one already there, the program keeps its name and no undo step is made.
    const Case cases[] = {
        {"Bass~Lead_1", "BassLead1", true}, {"Sixteen chars and more", "Sixteen chars an", true},
        {"~~__", "Prog 4", false},          // nothing left: the old name shows again
        {"Prog 4", "Prog 4", false},        // unchanged
        {"\xc3\xa9t\xc3\xa9!", "t!", true}, // letters outside the set are dropped too
    };
    for (const auto& c : cases)
    {
        // Name and history start afresh for each case, so canUndo speaks of this rename alone.
        library().getProgram(4).setName("Prog 4");
        undo().clearUndoHistory();
        renameWithEditor(4, 2, juce::String::fromUTF8(c.typed));
        EXPECT_EQ(nameOf(4), c.stored) << c.typed;
        EXPECT_EQ(cell(4, 2).getLabel().getText(), c.stored) << "the label shows what is stored";
        EXPECT_EQ(undo().canUndo(), c.undoable) << c.typed;
        if (c.undoable)
        {
            EXPECT_EQ(undo().getUndoDescription(), "PasteProgramName");
        }
    }

    // Escape discards what was typed.
    renameWithEditor(5, 2, "Never", juce::KeyPress::escapeKey);
    EXPECT_EQ(nameOf(5), "Prog 5");

    // The author may be emptied.
    library().getProgram(6).getInformation().setProgrammer("Someone");
    // The author was written straight into the library, so the list has to be told. Otherwise the
    // label could still be empty, and emptying it would be no change.
    list().dataChanged();
    renameWithEditor(6, 7, "");
    EXPECT_TRUE(library().getProgram(6).getInformation().getProgrammer().isEmpty());
    EXPECT_EQ(undo().getUndoDescription(), "PasteProgramAuthor");
}

TEST_F(ProgramList, TheEditorStaysInItsColumnAndTheNameEditorHoldsWhatWouldBeStored)
{
    // Name and author are the two columns whose text is typed; they differ in that the author is
    // neither filtered nor cut.
    for (const int columnId : {2, 7})
    {
        auto& label = cell(4, columnId).getLabel();
        label.showEditor();
        auto* editor = label.getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        // This takes the position of a column, counted from 0, and not its id.
        const auto column = table().getHeader().getColumnPosition(columnId - 1);
        const auto area = table().getLocalArea(editor, editor->getLocalBounds());
        EXPECT_EQ(area.getX(), column.getX()) << columnId;
        EXPECT_LE(area.getRight(), column.getRight()) << "column " << columnId << " ends at " << column.getRight();

        // The editor opens with its text selected, so this replaces the old name. Filtered, the
        // text begins with the nine characters of "BassLead1", and seven more fill the 16.
        editor->insertTextAtCaret("Bass~Lead_1 and more text");
        EXPECT_EQ(editor->getText(), columnId == 2 ? "BassLead1 and mo" : "Bass~Lead_1 and more text")
            << "the name is filtered and cut as it is typed, the author not";
        editor->keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        pellix_test::drainMessageQueue();
    }
    EXPECT_EQ(nameOf(4), "BassLead1 and mo") << "what was shown is what is stored";
    EXPECT_EQ(library().getProgram(4).getInformation().getProgrammer(), "Bass~Lead_1 and more text");

    // Narrowed while the editor is open, it narrows with the column.
    auto& label = cell(5, 2).getLabel();
    label.showEditor();
    table().getHeader().setColumnWidth(2, 80);
    pellix_test::drainMessageQueue();
    ASSERT_NE(label.getCurrentTextEditor(), nullptr);
    EXPECT_LE(label.getCurrentTextEditor()->getWidth(), 80);
    // A change of the label's size lays the editor out again. It must take its width from the
    // column, now 80 pixels, and not from the label.
    label.setSize(ProgramListItemLabel::width, 30); // a new row height while typing
    EXPECT_LE(label.getCurrentTextEditor()->getWidth(), 80);
    // The true discards the text, so the open editor does not rename slot 5.
    label.hideEditor(true);
}

TEST_F(ProgramList, APressOnASelectedRowKeepsTheSelectionUntilTheRelease)
{
    const juce::ModifierKeys plain, ctrl(juce::ModifierKeys::ctrlModifier), shift(juce::ModifierKeys::shiftModifier);
    cell(2, 2).getLabel().mouseDown(mouseOn(2, plain));
    cell(2, 2).getLabel().mouseUp(mouseOn(2, plain));
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    // The range runs from the row clicked last, 2, to this one.
    cell(4, 2).getLabel().mouseDown(mouseOn(4, shift));
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 3, 4})) << "shift extends";
    cell(9, 2).getLabel().mouseDown(mouseOn(9, ctrl));
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 3, 4, 9})) << "ctrl adds";
    // The table changes at once, but the status and the current program are not up to date until
    // the queue has run.
    pellix_test::drainMessageQueue();
    EXPECT_EQ(ui::SelectedProgramStatus::getInstance()->getSelectedSlots(), (std::vector<int>{2, 3, 4, 9}));
    EXPECT_FALSE(x30417_data::CurrentProgramData::getInstance()->isSet()) << "several rows: none is current";

    // Pressed and released without moving: only that row is left.
    cell(3, 2).getLabel().mouseDown(mouseOn(3, plain));
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 3, 4, 9})) << "kept for a drag";
    cell(3, 2).getLabel().mouseUp(mouseOn(3, plain));
    EXPECT_EQ(selectedRows(), std::vector<int>{3});
    pellix_test::drainMessageQueue();
    auto& current = *x30417_data::CurrentProgramData::getInstance();
    EXPECT_EQ(current.getMode(), x30417_data::CurrentProgramData::Mode::LibrarySlot);
    EXPECT_EQ(current.getProgramIndex(), 3) << "the selected program is current, so it is auditioned";

    // Pressed and dragged: the release keeps the rows the drop selected.
    select({2, 3, 4});
    cell(3, 2).getLabel().mouseDown(mouseOn(3, plain));
    // This event carries 12 pixels of travel and the drag flag. They set the release below apart
    // from a click, which would have reduced the selection to row 3.
    cell(3, 2).getLabel().mouseDrag(mouseOn(3, plain, {0.0f, 12.0f}));
    cell(3, 2).getLabel().mouseUp(mouseOn(3, plain, {0.0f, 12.0f}));
    EXPECT_EQ(selectedRows(), (std::vector<int>{2, 3, 4}));
}

TEST_F(ProgramList, TheKeyboardMovesExtendsAndRenames)
{
    select({5});
    ASSERT_TRUE(table().keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(selectedRows(), std::vector<int>{6});
    // Shift keeps row 6 as the anchor and moves the end to 7.
    table().keyPressed(juce::KeyPress(juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0));
    EXPECT_EQ(selectedRows(), (std::vector<int>{6, 7}));
    // Without shift the move starts from 7, the row reached last, and leaves a single row, 6.
    table().keyPressed(juce::KeyPress(juce::KeyPress::upKey));
    pellix_test::drainMessageQueue();
    EXPECT_EQ(ui::SelectedProgramStatus::getInstance()->getSelectedSlots(), std::vector<int>{6});
    EXPECT_EQ(x30417_data::CurrentProgramData::getInstance()->getProgramIndex(), 6);

    table().keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    EXPECT_TRUE(cell(6, 2).getLabel().isBeingEdited()) << "Return renames the selected program";
    // The first editor has to be closed before F2 is tried, or the check after it would see the
    // editor that Return opened.
    cell(6, 2).getLabel().getCurrentTextEditor()->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
    pellix_test::drainMessageQueue();
    EXPECT_FALSE(cell(6, 2).getLabel().isBeingEdited());
    // Sent to the list and not to the table: it is the list that must take this key.
    EXPECT_TRUE(list().keyPressed(juce::KeyPress(juce::KeyPress::F2Key)));
    EXPECT_TRUE(cell(6, 2).getLabel().isBeingEdited()) << "so does F2";
    cell(6, 2).getLabel().hideEditor(true);

    // Delete and Backspace clear the selected slots, each press one undo step.
    undo().clearUndoHistory();
    // Two rows with a gap between them, so that slot 3 shows whether a slot outside the selection
    // is touched.
    select({2, 4});
    ASSERT_TRUE(table().keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_EQ(library().getProgram(2).getName(), "init");
    EXPECT_EQ(library().getProgram(4).getName(), "init");
    EXPECT_EQ(library().getProgram(3).getName(), "Prog 3");
    EXPECT_EQ(undo().getUndoDescription(), "ClearProgramData");
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(library().getProgram(2).getName(), "Prog 2");
    EXPECT_EQ(library().getProgram(4).getName(), "Prog 4");
    EXPECT_FALSE(undo().canUndo()) << "both slots in one step";
    // Slot 9 still has its own name, so "init" can come from this key alone.
    select({9});
    ASSERT_TRUE(table().keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey)));
    EXPECT_EQ(library().getProgram(9).getName(), "init");
}

TEST_F(ProgramList, ClosesWhileACellHasTheKeyboardFocus)
{
    auto& label = cell(4, 6).getLabel();
    label.grabKeyboardFocus();
    pellix_test::drainMessageQueue();
    // The true counts children as well, so the focus of the cell is enough. Without the focus
    // inside the table, closing the window would not test this case.
    ASSERT_TRUE(table().hasKeyboardFocus(true));
    x30417_ui::MainWindowManager::getInstance()->closeWindow(); // crashed in the table's destructor
    EXPECT_EQ(x30417_ui::MainWindowManager::getInstance()->getWindow(), nullptr);
}

TEST_F(ProgramList, FindsTheInsertionPointAndTheHoveredRow)
{
    struct Case
    {
        int y;
        // The row that dropped rows would go in front of; 14 means after the last one.
        int insertIndex;
        // The row under the pointer, or -1 where there is none.
        int hoverRow;
    };
    // Within a row the middle decides: 12 of 25 pixels still belongs to the boundary above and 13
    // to the one below. Outside the rows the insertion point stays at the nearest end, 0 or 14,
    // while the hovered row becomes -1.
    const Case cases[] = {
        {10, 0, -1},                                  // over the header
        {headerHeight, 0, 0},                         // top of row 0
        {headerHeight + 12, 0, 0},                    // upper half of row 0
        {headerHeight + 13, 1, 0},                    // lower half: below row 0
        {headerHeight + rowHeight, 1, 1},             // boundary of rows 0 and 1
        {headerHeight + 13 * rowHeight + 20, 14, 13}, // lower half of the last row
        {headerHeight + 14 * rowHeight + 5, 14, -1},  // below the rows
    };
    const juce::DragAndDropTarget::SourceDetails details(ui::ProgramListDragItem().toVar(), &list(), {});
    for (const auto& c : cases)
    {
        table().itemDragMove(juce::DragAndDropTarget::SourceDetails(details.description, &list(), {100, c.y}));
        EXPECT_EQ(table().getInsertIndex(), c.insertIndex) << "y " << c.y;
        EXPECT_EQ(table().getHoverRow(), c.hoverRow) << "y " << c.y;
    }
    // At y 100 the pointer would be level with row 2, but left of the table both values are
    // cleared.
    table().itemDragMove(juce::DragAndDropTarget::SourceDetails(details.description, &list(), {-1, 100}));
    EXPECT_EQ(table().getInsertIndex(), -1) << "left of the table";
    EXPECT_EQ(table().getHoverRow(), -1);

    // Scrolled down by two rows, the same point is two rows further.
    list().setRowHeight(40);
    // Two rows of 40 pixels. Fourteen such rows need 560, more than the list is high, so there is
    // room to scroll.
    table().getViewport()->setViewPosition(0, 80);
    ASSERT_EQ(table().getViewport()->getViewPositionY(), 80);
    // The pointer is 5 pixels below the header, which with the 80 scrolled is 85 in the content:
    // row 2 covers 80 to 119, and 5 lies in its upper half, so both answers are 2.
    table().itemDragMove(juce::DragAndDropTarget::SourceDetails(details.description, &list(), {100, headerHeight + 5}));
    EXPECT_EQ(table().getHoverRow(), 2);
    EXPECT_EQ(table().getInsertIndex(), 2);
}

TEST_F(ProgramList, ScrollsWhileADragRestsNearItsEdges)
{
    list().setRowHeight(rowHeight);
    // At y 200 the pointer is far from both edges, so entering starts the timer but leaves the
    // speed at 0.
    const juce::DragAndDropTarget::SourceDetails over(ui::ProgramListDragItem().toVar(), &list(), {100, 200});
    EXPECT_FALSE(table().isScrollTimerRunning()) << "an idle list does not wake up";
    table().itemDragEnter(over);
    EXPECT_TRUE(table().isScrollTimerRunning());
    EXPECT_EQ(table().getScrollSpeed(), 0.0);

    table().itemDragMove(juce::DragAndDropTarget::SourceDetails(over.description, &list(), {100, headerHeight + 5}));
    // The band is 12 pixels deep, half a row. At 5 pixels below the header the pointer is 12 - 5 =
    // 7 into it, and the speed grows with the square, 49. The minus sign means upwards.
    EXPECT_DOUBLE_EQ(table().getScrollSpeed(), -49.0 / 3600.0) << "7 pixels into the band of half a row";
    table().itemDragMove(juce::DragAndDropTarget::SourceDetails(over.description, &list(), {100, 5}));
    // The depth ends at the full 12 pixels, so 144 is the top speed at this row height, however
    // far above the rows the pointer is.
    EXPECT_DOUBLE_EQ(table().getScrollSpeed(), -144.0 / 3600.0) << "fastest over the header";
    const auto height = table().getHeight();
    table().itemDragMove(juce::DragAndDropTarget::SourceDetails(over.description, &list(), {100, height - 3}));
    // The last pixel is height - 1, two below the pointer, so the depth is 12 - 2 = 10 and its
    // square 100, now downwards.
    EXPECT_DOUBLE_EQ(table().getScrollSpeed(), 100.0 / 3600.0);

    // Rows of 40 pixels do not fit: a step moves by the speed's share of the range.
    list().setRowHeight(40);
    // Moved again after the change of height, because the band is half a row and the speed is
    // worked out on a move.
    table().itemDragMove(juce::DragAndDropTarget::SourceDetails(over.description, &list(), {100, height - 3}));
    auto& viewport = *table().getViewport();
    const auto range = viewport.getViewedComponent()->getHeight() - viewport.getViewHeight();
    ASSERT_GT(range, 0);
    // One step by hand. No messages are dispatched here, so the running timer cannot add another,
    // and from the top the new position is exactly that one step.
    table().scrollStep();
    EXPECT_EQ(viewport.getViewPositionY(), juce::roundToInt(range * table().getScrollSpeed()));

    // Leaving the table must stop the timer just as entering started it, or the list would go on
    // scrolling without a drag.
    table().itemDragExit(over);
    EXPECT_FALSE(table().isScrollTimerRunning());
    EXPECT_EQ(table().getHoverRow(), -1);
}

TEST_F(ProgramList, EachDropIsOneUndoStepAndSelectsWhatLanded)
{
    // Rows 1 and 3 dropped above row 0.
    ui::ProgramListDragItem rows;
    rows.addSlot(1);
    rows.addSlot(3);
    // The two rows are taken out and put in front in their own order, and the rest closes up
    // behind them: 1, 3, 0, 2. From slot 4 on nothing moves.
    drop(rows.toVar(), boundaryAbove(0));
    EXPECT_EQ(nameOf(0), "Prog 1");
    EXPECT_EQ(nameOf(1), "Prog 3");
    EXPECT_EQ(nameOf(2), "Prog 0");
    EXPECT_EQ(nameOf(3), "Prog 2");
    EXPECT_EQ(nameOf(4), "Prog 4");
    // The selection follows the moved programs to their new slots and does not stay on 1 and 3.
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(undo().getUndoDescription(), "DragInsert");
    undo().undo();
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(nameOf(slot), "Prog " + juce::String(slot)) << "one undo restores the order";

    // A row dropped on its own boundary, above or below: nothing changes.
    undo().clearUndoHistory();
    ui::ProgramListDragItem one;
    one.addSlot(5);
    // Row 5 lies between boundaries 5 and 6, so both drops would put it back where it is. Such a
    // drop must not leave an undo step that undoes nothing.
    drop(one.toVar(), boundaryAbove(5));
    drop(one.toVar(), boundaryAbove(6));
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(selectedRows(), std::vector<int>{5});

    // Ctrl held: three rows copied onto B6 land on 11 to 13.
    ui::ProgramListDragItem three;
    for (const auto slot : {0, 1, 2})
        three.addSlot(slot);
    // The drop details carry no modifier keys, so Ctrl is set in JUCE's global state, and it is
    // taken back right after the drop so that later ones move again.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::ctrlModifier);
    // Starting on row 12, three programs would need rows 12 to 14, and 14 does not exist. The
    // start moves up to 14 - 3 = 11 instead, so that the whole selection lands.
    drop(three.toVar(), insideRow(12));
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    EXPECT_EQ(nameOf(11), "Prog 0");
    EXPECT_EQ(nameOf(13), "Prog 2");
    EXPECT_EQ(nameOf(10), "Prog 10");
    EXPECT_EQ(selectedRows(), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(undo().getUndoDescription(), "DragCopy");
    undo().undo();
    EXPECT_EQ(nameOf(11), "Prog 11");
    EXPECT_EQ(nameOf(13), "Prog 13");
}

TEST_F(ProgramList, PresetProgramsAreCopiedByTheirWholeCode)
{
    // 66 presets: preset p's program q is named "p.q".
    auto& presets = x30417_data::DataCenter::getInstance()->getPresetLibrary();
    // Index 65 has to exist. Its program 0 has the code 65 * 1024 = 66560; cut to 16 bits that
    // would be 1024, program 0 of preset 1.
    for (int p = 0; p < 66; ++p)
    {
        x30417_data::PresetData preset;
        for (int q = 0; q < 6; ++q)
            preset.getProgram(q).setName(std::to_string(p) + "." + std::to_string(q));
        presets.addPreset(preset);
    }
    ui::PresetDataDragItem five;
    // Builds 65.0, 2.1, 2.2, 2.3 and 2.4, so that a mistaken preset index shows in the first name.
    for (int q = 0; q < 5; ++q)
        five.addCode(ui::PresetDataDragItem::makeCode(q == 0 ? 65 : 2, q));
    // Unlike the Ctrl copy of slots, the start stays on the row it was dropped on. From row 11
    // there are three slots left, so 2.3 and 2.4 are dropped.
    drop(five.toVar(), insideRow(11));
    EXPECT_EQ(nameOf(11), "65.0") << "the 66th preset, not the second";
    EXPECT_EQ(nameOf(12), "2.1");
    EXPECT_EQ(nameOf(13), "2.2");
    EXPECT_EQ(nameOf(10), "Prog 10") << "only three fit below B5";
    EXPECT_EQ(selectedRows(), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(undo().getUndoDescription(), "DragCopyPreset");
    undo().undo();
    EXPECT_EQ(nameOf(11), "Prog 11");
    EXPECT_EQ(nameOf(13), "Prog 13");

    // A preset past the loaded ones gives the placeholder's init program.
    ui::PresetDataDragItem beyond;
    beyond.addCode(ui::PresetDataDragItem::makeCode(500, 0));
    drop(beyond.toVar(), insideRow(0));
    EXPECT_EQ(nameOf(0), "init");
}

TEST_F(ProgramList, APresetFileFromTheBrowserIsInstalled)
{
    // The browser's preset file carries its path: it is installed as from
    // the command line, with the same error when it cannot be.
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
    const auto expectedText = getLocalizedString("ReadErrorFailedToImportPresetData");
    // Any text contains an empty one, so without this check a missing table entry would let the
    // comparison at the end pass.
    ASSERT_TRUE(expectedText.isNotEmpty());
    pellix_test::ScriptedPrompts prompts;
    // The prompts are global, so the error goes into the script and opens no dialog that would
    // wait for a user.
    x30417_application::installPrompts(&prompts);
    undo().clearUndoHistory();
    const auto missing = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("missing.plxpreset");
    drop(juce::Array<juce::var>{juce::var("PresetDataDragItem"),
                                juce::var(juce::Array<juce::var>{missing.getFullPathName()})},
         insideRow(1));
    // Taken back before prompts goes out of scope, since the application was given its address.
    x30417_application::installPrompts(nullptr);
    EXPECT_EQ(list().getDropKind(), ProgramListComponent::presetFile) << "no slot is its target";
    EXPECT_EQ(nameOf(1), "Prog 1");
    EXPECT_FALSE(undo().canUndo());
    // One message and no more: the failure must be neither silent nor reported twice.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, pellix_test::ScriptedPrompts::Kind::message);
    EXPECT_TRUE(prompts.asked[0].text.contains(expectedText)) << prompts.asked[0].text;
}

TEST_F(ProgramList, FilesFromTheBrowserLoadIntoTheRowUnderThePointer)
{
    const pellix_test::TemporaryFolder folder;
    x30417_data::LibraryData other;
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
        other.getProgram(slot).setName("Other " + std::to_string(slot));
    const auto libraryFile = (folder / "other.plxlib");
    ASSERT_EQ(x30417_file::LibraryFileWriter(other).write(libraryFile), 0);
    const auto programFile = (folder / "one.plxprog");
    ASSERT_EQ(x30417_file::ProgramFileWriter(other.getProgram(9)).write(programFile), 0);

    // A drag from the browser is an array of two: the name of its kind and an array with its
    // content, a path and for a program inside a library also its index.
    const auto description = [](const char* id, juce::Array<juce::var> payload) {
        return juce::var(juce::Array<juce::var>{juce::var(id), juce::var(payload)});
    };

    drop(description("TreeViewProgramDragItem", {programFile.getFullPathName()}), insideRow(2));
    EXPECT_EQ(nameOf(2), "Other 9");
    EXPECT_EQ(list().getDropKind(), ProgramListComponent::programFile);
    undo().undo();
    EXPECT_EQ(nameOf(2), "Prog 2");

    drop(description("TreeViewProgramDataDragItem", {libraryFile.getFullPathName(), 4}), insideRow(3));
    EXPECT_EQ(nameOf(3), "Other 4");
    EXPECT_EQ(undo().getUndoDescription(), "LoadProgram");
    undo().undo();
    undo().clearUndoHistory();
    // Indices run from 0 to 13, so 14 is the first one the file cannot have.
    drop(description("TreeViewProgramDataDragItem", {libraryFile.getFullPathName(), 14}), insideRow(3));
    EXPECT_EQ(nameOf(3), "Prog 3") << "an index the file does not have";
    EXPECT_FALSE(undo().canUndo());

    // A library file holding one program holds nothing at index 1, although
    // opening it as a library fills the other slots with init programs.
    const auto single = (folder / "single.plxlib");
    // The name says library, but the content is a single program, as the program writer makes it.
    ASSERT_EQ(x30417_file::ProgramFileWriter(other.getProgram(7)).write(single), 0);
    drop(description("TreeViewProgramDataDragItem", {single.getFullPathName(), 1}), insideRow(3));
    EXPECT_EQ(nameOf(3), "Prog 3") << "no init program from padding";
    EXPECT_FALSE(undo().canUndo());
    // Index 0 is the one program the file does hold, which shows that the refusal before was about
    // the index and not the file.
    drop(description("TreeViewProgramDataDragItem", {single.getFullPathName(), 0}), insideRow(3));
    EXPECT_EQ(nameOf(3), "Other 7");
    undo().undo();
    undo().clearUndoHistory();

    // A whole library replaces all slots, so the row it is dropped on has no meaning; slots 0 and
    // 13 stand for both ends.
    drop(description("TreeViewFileItemDragItem", {libraryFile.getFullPathName()}), insideRow(0));
    EXPECT_EQ(nameOf(0), "Other 0") << "the library opens (after the drop has returned)";
    EXPECT_EQ(nameOf(13), "Other 13");

    // Asked directly and not through drop, which asserts that the table is interested.
    const juce::DragAndDropTarget::SourceDetails foreign(description("SomethingElse", {}), &list(), {});
    EXPECT_FALSE(table().isInterestedInDragSource(foreign));
}

TEST_F(ProgramList, DesktopDropsRunAfterTheDropHasReturned)
{
    const pellix_test::TemporaryFolder folder;
    x30417_data::LibraryData other;
    other.getProgram(0).setName("Dropped");
    const auto file = (folder / "dropped.plxlib");
    ASSERT_EQ(x30417_file::LibraryFileWriter(other).write(file), 0);

    // Both the window's content and the pane inside it take files from the desktop and must treat
    // them alike.
    for (juce::FileDragAndDropTarget* target : {static_cast<juce::FileDragAndDropTarget*>(&content()),
                                                static_cast<juce::FileDragAndDropTarget*>(&content().getProgramPane())})
    {
        // The first round has loaded the file, so the name is put back; otherwise the second round
        // could not tell whether its drop did anything.
        library().getProgram(0).setName("Prog 0");
        // One usable file is enough for interest, and the text file before it is passed over.
        const juce::StringArray files{"/tmp/notes.txt", file.getFullPathName()};
        ASSERT_TRUE(target->isInterestedInFileDrag(files));
        target->filesDropped(files, 10, 10);
        EXPECT_EQ(nameOf(0), "Prog 0") << "nothing happens inside the callback";
        pellix_test::drainMessageQueue();
        EXPECT_EQ(nameOf(0), "Dropped");
    }
}

TEST_F(ProgramList, RenamingSaysWhatANameHoldsAndWhyAPasteAddedNothing)
{
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
    select({3});
    list().startRenaming(3);
    auto& wrapper = cell(3, 2);
    auto* editor = wrapper.getLabel().getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(wrapper.getHintText(), "Up to 16 letters, digits, spaces and !?#$%&'()*+,-./:;<=>@");

    // Opening the editor selects its text, and an insertion would replace it. With the caret at
    // the end, "Prog 3" stays and shows whether something was added.
    editor->moveCaretToEnd();
    // None of these characters is in the allowed set, so the filter leaves nothing and the hint
    // has to say why.
    editor->insertTextAtCaret(juce::String::fromUTF8("日本語のなまえ"));
    EXPECT_EQ(editor->getText(), "Prog 3") << "nothing of it is kept";
    EXPECT_TRUE(wrapper.getHintText().startsWith("Nothing was added")) << wrapper.getHintText();
    editor->selectAll();
    editor->insertTextAtCaret("Pad 1");
    EXPECT_EQ(editor->getText(), "Pad 1");

    // The false keeps what was typed, so closing the editor this way stores the name as Return
    // would.
    wrapper.getLabel().hideEditor(false);
    pellix_test::drainMessageQueue();
    EXPECT_EQ(library().getProgram(3).getName(), "Pad 1");
    EXPECT_TRUE(wrapper.getHintText().isEmpty()) << "the hint goes with the editor";
}

TEST_F(ProgramList, ARightClickSelectsTheRowAndOffersItsCommands)
{
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
    select({1, 2});
    // Turns a menu into texts that can be compared: a dash for a separator and "(off)" behind a
    // disabled item. The menu is taken by value, so it lives as long as the loop over it.
    const auto items = [](juce::PopupMenu menu)
    {
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
            texts.add(it.getItem().isSeparator ? "-" : it.getItem().text + (it.getItem().isEnabled ? "" : " (off)"));
        return texts;
    };
    // Over the selection, the selection stays: one slot takes every command, two only some.
    EXPECT_EQ(items(list().makeRowMenu(2)),
              juce::StringArray({"Cut (off)", "Copy (off)", "Paste (off)", "Clear", "-", "Rename", "-",
                                 "Send Program Data", "Receive Program Data"}));
    // A right click outside the selection selects that row alone, and its menu opens.
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    cell(5, 2).getLabel().mouseDown(mouseOn(5, right));
    cell(5, 2).getLabel().mouseUp(mouseOn(5, right));
    EXPECT_EQ(selectedRows(), std::vector<int>{5});
    // JUCE puts an open popup menu on the desktop as a component named "menu", which is how it is
    // found here.
    const auto menuShows = []
    {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (juce::Desktop::getInstance().getComponent(i)->getName() == "menu")
                return true;
        return false;
    };
    // The menu opens some time after the release. This waits in steps of 10 ms, at most about a
    // second, and goes on as soon as the menu shows.
    for (int tick = 0; tick < 100 && ! menuShows(); ++tick)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    EXPECT_TRUE(menuShows()) << "the menu is open";
    juce::PopupMenu::dismissAllActiveMenus();
    // With a single row selected, Cut, Copy and Paste are enabled again.
    EXPECT_EQ(items(list().makeRowMenu(5)), juce::StringArray({"Cut", "Copy", "Paste", "Clear", "-", "Rename", "-",
                                                               "Send Program Data", "Receive Program Data"}));
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST_F(ProgramList, AFoundProgramNarrowsAsTypedAndLandsOnTheListAsOneUndoStep)
{
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
    pellix_test::TemporaryFolder folder;
    x30417_data::LibraryData stored;
    juce::MemoryBlock sound(stored.getProgram(0).getBinary().data(), 80);
    sound[60] = 7; // not the init sound
    // Two slots share one sound under different names, so duplicates have to be recognised by the
    // sound and not by the name.
    for (const int slot : {1, 9})
        stored.getProgram(slot).setBinary(sound);
    stored.getProgram(1).setName("Found One");
    stored.getProgram(1).getInformation().setComment("kept with the program");
    stored.getProgram(9).setName("Same Again");
    ASSERT_EQ(x30417_file::LibraryFileWriter(stored).write(folder / "set.plxlib"), 0);
    // The copy doubles both slots, which makes four places with the same sound.
    ASSERT_TRUE((folder / "set.plxlib").copyFileTo(folder / "copy.plxlib"));

    // Declared before the component that is given it, so it is still there when that component
    // goes.
    x30417_find::CollectionScanner scanner;
    FindProgramsComponent finder(scanner, folder.get());
    // The rows are not complete until the scan has ended, so nothing is read before.
    finder.waitForScan();
    const auto names = [&]
    {
        juce::StringArray shown;
        for (int row = 0; row < finder.getTable().getNumRows(); ++row)
            shown.add(finder.getCellText(row, FindProgramsComponent::nameColumn) + " @ " +
                      finder.getCellText(row, FindProgramsComponent::foundInColumn));
        return shown;
    };
    // Typed in capitals to show that case does not matter. Slot 1 appears as A2, and the two files
    // give one row each.
    finder.getSearchField().setText("FOUND", true);
    pellix_test::drainMessageQueue(); // the field tells of a change as it types: after the key
    EXPECT_EQ(names(), juce::StringArray({"Found One @ copy.plxlib A2", "Found One @ set.plxlib A2"}));
    EXPECT_TRUE(finder.getStatusLabel().getText().contains("2 shown")) << finder.getStatusLabel().getText();

    // Duplicates only: the sound that both files hold twice, as one group of four.
    finder.getDuplicatesButton().setToggleState(true, juce::dontSendNotification);
    // The state was set without a notification, so the handler is called here by hand and runs
    // once.
    finder.getDuplicatesButton().onClick();
    // The field still says FOUND, which two of the four names match; the group of copies is shown
    // whole all the same.
    EXPECT_EQ(names().size(), 4);
    EXPECT_EQ(finder.getCellText(0, FindProgramsComponent::copiesColumn), "4");
    finder.getDuplicatesButton().setToggleState(false, juce::dontSendNotification);
    finder.getDuplicatesButton().onClick();
    finder.getSearchField().setText("found", true);
    pellix_test::drainMessageQueue();

    // Typed among the results, the keys go to the search field.
    finder.addToDesktop(0);
    finder.setVisible(true);
    finder.getTable().selectRow(0);
    finder.getTable().grabKeyboardFocus();
    // A component has a peer just while it is on the desktop. The keys are sent through the peer
    // so that they take the real way, by the keyboard focus, which is on the table.
    ASSERT_NE(finder.getPeer(), nullptr);
    finder.getPeer()->handleKeyPress(juce::KeyPress(juce::KeyPress::backspaceKey));
    finder.getPeer()->handleKeyPress(juce::KeyPress('x', {}, 'x'));
    // Backspace takes the d and the x is added, so both keys reached the field although the table
    // had the focus.
    EXPECT_EQ(finder.getSearchField().getText(), "founx");
    finder.getSearchField().setText("found", true);
    pellix_test::drainMessageQueue();

    // Dropped on row 5: one undo step, the comment with it.
    undo().clearUndoHistory();
    // Result 1 is the program from set.plxlib, the second of the two rows found above.
    drop(finder.getDragDescription(1), insideRow(5));
    EXPECT_EQ(library().getProgram(5).getName(), "Found One");
    EXPECT_EQ(library().getProgram(5).getInformation().getComment(), "kept with the program");
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(library().getProgram(5).getName(), "Prog 5");
    EXPECT_FALSE(undo().canUndo());

    // A double-click loads into the slot selected last, even once a result took the selection.
    select({7});
    // Selecting a result is what could make the list let go of slot 7, so it is done on purpose
    // before loading.
    finder.getTable().selectRow(0);
    EXPECT_TRUE(finder.loadIntoSelectedSlot(0));
    EXPECT_EQ(library().getProgram(7).getName(), "Found One");
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(library().getProgram(7).getName(), "Prog 7");

    // Nothing lands while a dialog shows.
    ui::ModalDialogScope dialog;
    EXPECT_FALSE(finder.loadIntoSelectedSlot(0));
    // JUCE starts no drag for a void description, so this is how the finder refuses one while the
    // dialog shows.
    EXPECT_TRUE(finder.getDragDescription(0).isVoid());
}
