#pragma once

#include "product/find/CollectionScanner.h"
#include "product/find/ProgramSearch.h"
#include "product/ui/ProgramListView.h"
#include "ui/SelectedProgramStatus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

class FindProgramsScan;

/** The Find Programs window's content: a search field that narrows the
    results as the user types, Duplicates only, Similar to Selected, a line
    that tells what the scan found (with Cancel while it reads), and the results
    with the program list's columns and where each was found. A result selected
    plays on the instrument: an installed preset's program as the preset window
    selects it, any other through the background transmitter with no program
    current. A result drags onto the program list; a double-click loads it into
    the first slot selected last. The scan of the installed presets, the
    backups, the open library and the files under the browser's folder runs on
    a thread of its own. */
class FindProgramsComponent : public juce::Component,
                              public juce::DragAndDropContainer,
                              private juce::TableListBoxModel,
                              private juce::AsyncUpdater,
                              private ui::SelectedProgramStatusObserver
{
public:
    /** `scanner` keeps what it read between scans; `lookIn` is the folder whose files are searched. */
    FindProgramsComponent(x30417_find::CollectionScanner& scanner, juce::File lookIn);
    ~FindProgramsComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    /** Typing among the results types into the search field. */
    bool keyPressed(const juce::KeyPress&) override;

    /** Reads everything again (files that did not change are taken as they were). */
    void startScan();
    bool isScanning() const;
    /** Waits for a running scan to end, for tests and shut-down. */
    void waitForScan();

    juce::TextEditor& getSearchField() noexcept { return searchField; }
    juce::ToggleButton& getDuplicatesButton() noexcept { return duplicatesButton; }
    juce::TextButton& getSimilarButton() noexcept { return similarButton; }
    juce::TableListBox& getTable() noexcept { return table; }
    juce::Label& getStatusLabel() noexcept { return statusLabel; }
    const x30417_find::ProgramSearch& getSearch() const noexcept { return search; }

    /** What a cell shows. */
    juce::String getCellText(int row, int columnId) const;
    /** Loads the result of a row into the first slot selected last, as one
        undo step; false when there is none or a dialog shows. */
    bool loadIntoSelectedSlot(int row);
    /** The drag description of a row's result; void for an open-library result. */
    juce::var getDragDescription(int row) const;

    /** The program list's columns (its IDs), then two of the search's own. */
    enum Column
    {
        nameColumn = x30417_ui::ProgramListView::nameColumn,
        vco1Column = x30417_ui::ProgramListView::vco1Column,
        vco2Column = x30417_ui::ProgramListView::vco2Column,
        scaleColumn = x30417_ui::ProgramListView::scaleColumn,
        repeatColumn = x30417_ui::ProgramListView::repeatColumn,
        authorColumn = x30417_ui::ProgramListView::authorColumn,
        foundInColumn,
        copiesColumn
    };

private:
    int getNumRows() override;
    void paintRowBackground(juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell(juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void cellDoubleClicked(int row, int columnId, const juce::MouseEvent&) override;
    void deleteKeyPressed(int) override;
    juce::var getDragSourceDescription(const juce::SparseSet<int>& rows) override;
    void handleAsyncUpdate() override;
    void selectedProgramStatusChanged() override;

    void scanEnded();
    void updateRows();
    void updateStatus();
    const x30417_find::FoundProgram* resultAt(int row) const;

    x30417_find::CollectionScanner& scanner;
    juce::File folder;
    x30417_find::ProgramSearch search;
    x30417_find::PlaceWords placeWords;
    std::vector<int> lastSelectedSlots;

    juce::TextEditor searchField;
    juce::ToggleButton duplicatesButton;
    juce::TextButton similarButton, againButton, cancelButton;
    juce::Label statusLabel;
    juce::TableListBox table;

    std::unique_ptr<FindProgramsScan> scan;
    std::atomic<int> filesDone{0}, filesTotal{0};
    int unreadableCount = 0;
    int filesSearched = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FindProgramsComponent)
};
