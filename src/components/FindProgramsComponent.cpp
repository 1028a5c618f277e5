/*
 * Searches programs from the installed presets, the open library, the backups and one folder, and
 * lists them in a table. A thread reads the files and reports through two counters and an async
 * update; the message thread then merges its batches with the presets and library and hands them
 * to the search object. Typing, the duplicates switch and the similar button change only the
 * search's view, after which updateRows refreshes table and status. Selecting a row makes it the
 * current preset or sends it by MIDI, a double-click loads it into a slot, and dragging describes
 * it by its origin.
 */
#include "components/FindProgramsComponent.h"

#include "application/ApplicationUndoManager.h"
#include "components/DialogSupport.h"
#include "platform/CZTRResource.h"
#include "product/action/SetProgramDataAction.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "product/file/FileKinds.h"
#include "product/file/LibraryBackups.h"
#include "product/find/CollectionWalk.h"
#include "product/midi/MidiCommunicationManager.h"
#include "ui/DesktopRepaint.h"
#include "ui/ModalDialogState.h"
#include "ui/ProgramPaneDragItem.h"

namespace
{
using x30417_find::FoundProgram;
using x30417_find::Origin;

constexpr int margin = 8;
constexpr int lineHeight = 24;
const juce::Colour background(0xff333333);
const juce::Colour listBackground(0xff111111);
const juce::Colour text(0xffd3d3d3);
const juce::Colour rowShade(0x44aaaaaa);
const juce::Colour otherGroup(0xff1c1c1c);

bool dialogShowing() { return ui::ModalDialogState::getInstance()->isShowing(); }

/** The whole program behind a result, comment included: the search keeps
    none. Read again from where it was found when it is still the same sound
    there; else the program as found. */
/** The installed preset program a result stands for, while it is still there. */
const x30417_data::ProgramData* installedProgramOf(const FoundProgram& found)
{
    if (found.getOrigin() != Origin::installedPreset)
        return nullptr;
    const auto& presets = x30417_data::DataCenter::getInstance()->getPresetLibrary();
    // The preset list may have changed since the scan, so a remembered index can lie outside it or
    // name another preset. The binary comparison below settles the second case.
    const auto index = found.source->presetIndex;
    if (index < 0 || index >= presets.getPresetCount())
        return nullptr;
    const auto& program = presets.getPreset(index).getProgram(found.number);
    return program.getBinary() == found.binary ? &program : nullptr;
}

// Each case returns the stored program if its binary still equals the found one, and otherwise
// breaks to the copy the search kept. If slot 5 of the open library was edited after the scan, its
// binary differs and the result as found is returned, not the edited sound.
x30417_data::ProgramData wholeProgram(const FoundProgram& found)
{
    auto& library = x30417_data::DataCenter::getInstance()->getLibrary();
    switch (found.getOrigin())
    {
    case Origin::installedPreset:
        if (const auto* program = installedProgramOf(found))
            return *program;
        break;
    case Origin::currentLibrary:
        if (library.getProgram(found.number).getBinary() == found.binary)
            return library.getProgram(found.number);
        break;
    case Origin::backup:
    case Origin::file:
    {
        x30417_file::DataFileContents contents;
        const auto& file = found.source->file;
        // The file is read anew on the calling thread. A code other than 0, a missing number or a
        // changed binary all lead to the fallback.
        if (x30417_file::readArchivePrograms(file, x30417_file::kindIgnoringCase(file), contents) == 0)
            if (const auto program = contents.programs.find(found.number); program != contents.programs.end())
                if (program->second.getBinary() == found.binary)
                    return program->second;
        break;
    }
    }
    return found.toProgram();
}
} // namespace

/** Walks and reads on a thread of its own; the content hears of its progress
    and its end through its async updater. */
class FindProgramsScan : public juce::Thread
{
public:
    FindProgramsScan(x30417_find::CollectionScanner& scannerToUse, juce::File backupsFolder, juce::File lookIn,
                     std::function<void(int, int)> progressToTell)
        : juce::Thread("Find programs"), scanner(scannerToUse), backups(std::move(backupsFolder)),
          folder(std::move(lookIn)), progress(std::move(progressToTell))
    {
    }
    // The wait has no time limit and must happen here, while the members that run uses still
    // exist.
    ~FindProgramsScan() override { stopThread(-1); }

    void run() override
    {
        // The walk and the scan both get this test, so Cancel takes effect in either phase.
        const auto stop = [this] { return threadShouldExit(); };
        std::vector<x30417_find::ScanFile> files;
        for (const auto& file : x30417_find::CollectionWalk::findFiles({backups}, stop))
            files.push_back({file, Origin::backup});
        for (const auto& file : x30417_find::CollectionWalk::findFiles({folder}, stop))
            files.push_back({file, Origin::file});
        result = scanner.scan(files, stop, progress);
        // An exit requested during the walk cuts the file list short; asking the thread again
        // records that as stopped too.
        result.stopped = result.stopped || threadShouldExit();
        // Set once the result is complete, because the message thread takes this flag as leave to
        // read it.
        finished = true;
        // This last call must follow the flag. It triggers the update that finds finished set and
        // ends the scan on the message thread; the other way round, that update could see a
        // running scan and no further one would come.
        progress(static_cast<int>(files.size()), static_cast<int>(files.size()));
    }

    x30417_find::CollectionScanner::Result result;
    std::atomic<bool> finished{false};

private:
    // Held by reference, so the scanner must outlive this thread.
    x30417_find::CollectionScanner& scanner;
    juce::File backups, folder;
    std::function<void(int, int)> progress;
};

FindProgramsComponent::FindProgramsComponent(x30417_find::CollectionScanner& scannerToUse, juce::File lookIn)
    : scanner(scannerToUse), folder(std::move(lookIn))
{
    placeWords.backup = getLocalizedString("FindPlaceBackup");
    placeWords.library = getLocalizedString("FindPlaceLibrary");

    searchField.setTextToShowWhenEmpty(getLocalizedString("FindProgramsSearchHint"), juce::Colour(0xff808080));
    searchField.setColour(juce::TextEditor::backgroundColourId, juce::Colours::white);
    searchField.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    searchField.setColour(juce::TextEditor::highlightColourId, juce::Colour(0xffc0c0f0));
    // Filters the programs already collected; no file is read again while typing.
    searchField.onTextChange = [this]
    {
        search.setQuery(searchField.getText());
        updateRows();
    };
    addAndMakeVisible(searchField);

    duplicatesButton.setButtonText(getLocalizedString("FindProgramsDuplicatesOnly"));
    duplicatesButton.setColour(juce::ToggleButton::textColourId, juce::Colours::white);
    duplicatesButton.setColour(juce::ToggleButton::tickColourId, juce::Colours::white);
    duplicatesButton.setColour(juce::ToggleButton::tickDisabledColourId, juce::Colour(0xff808080));
    duplicatesButton.onClick = [this]
    {
        if (duplicatesButton.getToggleState())
            search.showDuplicatesOnly();
        else
            search.showAll();
        updateRows();
    };
    addAndMakeVisible(duplicatesButton);

    similarButton.setButtonText(getLocalizedString("FindProgramsSimilar"));
    similarButton.onClick = [this]
    {
        const auto row = table.getSelectedRow();
        if (resultAt(row) != nullptr)
        {
            // Sent silently, since a notification would run the switch's click handler, which
            // shows all rows, and the row number read above would then point at another result.
            duplicatesButton.setToggleState(false, juce::dontSendNotification);
            // A row's index points into the search's program list, not the table, so it has to be
            // read before the view changes.
            search.showSimilarTo(search.getRows()[static_cast<size_t>(row)].index);
            updateRows();
            // updateRows cleared the selection. Selecting the first row also runs
            // selectedRowsChanged, just as a click on it would.
            table.selectRow(0, false, true);
        }
    };
    similarButton.setEnabled(false); // until a result is selected
    againButton.setButtonText(getLocalizedString("FindProgramsSearchAgain"));
    againButton.onClick = [this] { startScan(); };
    cancelButton.setButtonText(getLocalizedString("CommonCancel"));
    // Only asks the thread to stop. It still finishes in the usual way, so what was read up to
    // then is shown.
    cancelButton.onClick = [this]
    {
        if (scan != nullptr)
            scan->signalThreadShouldExit();
    };
    for (auto* button : {&similarButton, &againButton, &cancelButton})
    {
        styleDialogButton(*button);
        addAndMakeVisible(button);
    }

    statusLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible(statusLabel);

    table.setModel(this);
    table.setColour(juce::ListBox::backgroundColourId, listBackground);
    table.setRowHeight(22);
    table.setMultipleSelectionEnabled(false);
    auto& header = table.getHeader();
    header.setColour(juce::TableHeaderComponent::textColourId, juce::Colours::white);
    header.setColour(juce::TableHeaderComponent::backgroundColourId, listBackground);
    header.setColour(juce::TableHeaderComponent::highlightColourId, listBackground);
    // The widths add up to 842, or 792 without the copies column, and fit the 884 the table has at
    // the starting size.
    const std::tuple<int, const char*, int> columns[] = {
        {nameColumn, "ProgramListColumnProgramName", 150},    {vco1Column, "ProgramListColumnProgramVCO1Mode", 60},
        {vco2Column, "ProgramListColumnProgramVCO2Mode", 70}, {scaleColumn, "ProgramListColumnProgramScale", 56},
        {repeatColumn, "ProgramListColumnProgramRepeat", 84}, {authorColumn, "ProgramListColumnProgramAuthor", 110},
        {foundInColumn, "FindProgramsColumnFoundIn", 262},    {copiesColumn, "FindProgramsColumnCopies", 50}};
    for (const auto& [id, key, width] : columns)
        header.addColumn(getLocalizedString(key), id, width, 30, -1, juce::TableHeaderComponent::notSortable);
    header.setColumnVisible(copiesColumn, false);
    addAndMakeVisible(table);

    ui::SelectedProgramStatus::getInstance()->addListener(this);
    // The listener hears later changes only, so the slots selected at this moment are fetched once
    // by hand.
    lastSelectedSlots = ui::SelectedProgramStatus::getInstance()->getSelectedSlots();
    setSize(900, 520);
    // Last, because the scan's reports use the controls set up above.
    startScan();
}

FindProgramsComponent::~FindProgramsComponent()
{
    scan.reset(); // waits for the thread
    // Must come after the thread has ended, or a late progress report could post another update to
    // a component being destroyed.
    cancelPendingUpdate();
    // Does not create the status object anew if it is already gone at shutdown.
    if (auto* status = ui::SelectedProgramStatus::getInstanceWithoutCreating())
        status->removeListener(this);
    // The table is a member and is destroyed after this body, so it must stop asking this object
    // for rows.
    table.setModel(nullptr);
}

void FindProgramsComponent::paint(juce::Graphics& g) { g.fillAll(background); }

void FindProgramsComponent::resized()
{
    auto area = getLocalBounds().reduced(margin);
    auto top = area.removeFromTop(lineHeight);
    similarButton.setBounds(top.removeFromRight(150));
    top.removeFromRight(margin);
    duplicatesButton.setBounds(top.removeFromRight(150));
    top.removeFromRight(margin);
    // Takes what the two buttons leave: 884 - 150 - 8 - 150 - 8 = 568 at the starting size.
    searchField.setBounds(top);
    area.removeFromTop(margin);
    auto statusLine = area.removeFromTop(lineHeight);
    againButton.setBounds(statusLine.removeFromRight(110));
    // Both buttons share one place, as startScan and scanEnded show one and hide the other.
    cancelButton.setBounds(againButton.getBounds());
    statusLine.removeFromRight(margin);
    statusLabel.setBounds(statusLine);
    area.removeFromTop(margin);
    table.setBounds(area);
}

// Lets a user type while the table has the keyboard: printable characters and Command-A (Ctrl-A on
// Windows) go to the search field. A key the field itself passed up is refused, so it does not get
// it twice.
bool FindProgramsComponent::keyPressed(const juce::KeyPress& key)
{
    const bool typing = key.getTextCharacter() >= ' ' && ! key.getModifiers().isCommandDown();
    const bool editing = key == juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0);
    if (searchField.hasKeyboardFocus(false) || ! (typing || editing))
        return false;
    searchField.grabKeyboardFocus();
    // The focus change affects later keys only, so this one is handed over directly.
    return searchField.keyPressed(key);
}

// JUCE's list calls this for Delete and Backspace alike, and both act as Backspace in the field.
void FindProgramsComponent::deleteKeyPressed(int)
{
    // Nothing is deleted among results: the key edits the search.
    searchField.grabKeyboardFocus();
    searchField.keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey));
}

void FindProgramsComponent::startScan()
{
    if (isScanning())
        return;
    // An old scan can count as finished while its thread is still inside the last progress call.
    // Destroying it waits for that thread, so it cannot overwrite the counters after they are
    // zeroed.
    scan.reset();
    filesDone = 0;
    filesTotal = 0;
    // The callback runs on the scan's thread, so it touches no component: it stores the numbers
    // and asks for an update on the message thread.
    scan = std::make_unique<FindProgramsScan>(scanner, x30417_file::LibraryBackups::getDefaultFolder(), folder,
                                              [this](int done, int total)
                                              {
                                                  filesDone = done;
                                                  filesTotal = total;
                                                  triggerAsyncUpdate();
                                              });
    againButton.setVisible(false);
    // A visible Cancel also marks that the end of this scan has not been handled yet;
    // handleAsyncUpdate and waitForScan test it before calling scanEnded.
    cancelButton.setVisible(true);
    updateStatus();
    scan->startThread();
}

bool FindProgramsComponent::isScanning() const { return scan != nullptr && ! scan->finished; }

// Blocks the message thread until the scan is over and its results are in the table. A pending
// update is run at once; if none was pending, the last test handles the end, and the hidden Cancel
// button keeps it from happening twice.
void FindProgramsComponent::waitForScan()
{
    if (scan != nullptr)
        scan->waitForThreadToExit(-1);
    handleUpdateNowIfNeeded();
    if (scan != nullptr && scan->finished && cancelButton.isVisible())
        scanEnded();
}

// JUCE merges triggers that arrive close together, so one call may stand for many progress
// reports. It therefore reads the present state and does not count calls.
void FindProgramsComponent::handleAsyncUpdate()
{
    if (scan != nullptr && scan->finished && cancelButton.isVisible())
        scanEnded();
    else
        updateStatus();
}

void FindProgramsComponent::scanEnded()
{
    // The finished flag is set before the thread's last progress call, so the thread may still be
    // running here.
    scan->waitForThreadToExit(-1);
    // The presets and the open library are taken as they are now, on this thread.
    auto& data = *x30417_data::DataCenter::getInstance();
    auto batches = x30417_find::CollectionScanner::takeInstalledPresets(data.getPresetLibrary());
    batches.push_back(x30417_find::CollectionScanner::takeOpenLibrary(data.getLibrary()));
    const auto& read = scan->result;
    // Copied, not moved out: the scan object stays, and updateStatus still asks it whether it was
    // stopped.
    batches.insert(batches.end(), read.batches.begin(), read.batches.end());
    unreadableCount = read.unreadable.size();
    // Files read in this run and files the scanner kept both count as searched, so 5 read and 40
    // kept show as 45.
    filesSearched = read.filesRead + read.filesKept;
    search.setBatches(std::move(batches));
    // The switch follows the view the search reports after taking the new batches. It is set
    // silently so that its click handler does not change the view again.
    if (search.getView() == x30417_find::ProgramSearch::View::duplicatesOnly)
        duplicatesButton.setToggleState(true, juce::dontSendNotification);
    else
        duplicatesButton.setToggleState(false, juce::dontSendNotification);
    cancelButton.setVisible(false);
    againButton.setVisible(true);
    updateRows();
}

void FindProgramsComponent::updateRows()
{
    table.getHeader().setColumnVisible(copiesColumn,
                                       search.getView() == x30417_find::ProgramSearch::View::duplicatesOnly);
    // Row numbers mean other results after a change of view, so the old selection goes first. That
    // also disables the similar button through selectedRowsChanged.
    table.deselectAllRows();
    table.updateContent();
    // The number of rows may be unchanged while their contents differ, so the table is redrawn in
    // any case.
    table.repaint();
    updateStatus();
}

void FindProgramsComponent::updateStatus()
{
    // While reading, the line shows files done and files in total; counts of programs wait until
    // the scan has ended.
    if (isScanning())
    {
        statusLabel.setText(getLocalizedString("FindProgramsReading")
                                .replace("%1", juce::String(filesDone.load()))
                                .replace("%2", juce::String(filesTotal.load())),
                            juce::dontSendNotification);
        return;
    }
    // The first number counts all collected programs, the second the files searched. What the
    // current view shows is appended after them.
    auto line =
        getLocalizedString(scan != nullptr && scan->result.stopped ? "FindProgramsStopped" : "FindProgramsFound")
            .replace("%1", juce::String(static_cast<int>(search.getPrograms().size())))
            .replace("%2", juce::String(filesSearched));
    if (search.getView() == x30417_find::ProgramSearch::View::duplicatesOnly)
        line << "  "
             << getLocalizedString("FindProgramsGroupsShown").replace("%1", juce::String(search.getNumGroupsShown()));
    else
        line << "  "
             << getLocalizedString("FindProgramsShown")
                    .replace("%1", juce::String(static_cast<int>(search.getRows().size())));
    if (unreadableCount > 0)
        line << "  " << getLocalizedString("FindProgramsUnreadable").replace("%1", juce::String(unreadableCount));
    statusLabel.setText(line, juce::dontSendNotification);
}

// Goes from table row to the row's index to the program. A row of -1, which the table gives when
// nothing is selected, or one past the end gives nullptr. Callers use the pointer at once, as new
// batches replace the list.
const FoundProgram* FindProgramsComponent::resultAt(int row) const
{
    const auto& rows = search.getRows();
    if (row < 0 || static_cast<size_t>(row) >= rows.size())
        return nullptr;
    return search.getPrograms()[rows[static_cast<size_t>(row)].index];
}

juce::String FindProgramsComponent::getCellText(int row, int columnId) const
{
    const auto* found = resultAt(row);
    if (found == nullptr)
        return {};
    switch (columnId)
    {
    case foundInColumn:
        return x30417_find::describePlace(*found, placeWords);
    case copiesColumn:
        return juce::String(search.getRows()[static_cast<size_t>(row)].groupSize);
    default:
        // The column id is passed on unchanged, so ids shared with the program list must mean the
        // same column there.
        return x30417_ui::ProgramListView::getColumnText(found->toProgram(), columnId);
    }
}

int FindProgramsComponent::getNumRows() { return static_cast<int>(search.getRows().size()); }

void FindProgramsComponent::paintRowBackground(juce::Graphics& g, int row, int, int, bool selected)
{
    // In the duplicates, every other group is a shade lighter, so groups read apart.
    const auto& rows = search.getRows();
    // Groups 1, 3, 5 are shaded and 0, 2, 4 are not; the size check covers a repaint that asks for
    // a row the search no longer has.
    const bool shaded = search.getView() == x30417_find::ProgramSearch::View::duplicatesOnly &&
                        static_cast<size_t>(row) < rows.size() && rows[static_cast<size_t>(row)].group % 2 == 1;
    g.fillAll(selected ? rowShade : (shaded ? otherGroup : listBackground));
}

void FindProgramsComponent::paintCell(juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    g.setColour(selected ? juce::Colours::white : text);
    // A row height of 22 gives a font height of about 15.
    g.setFont(static_cast<float>(height) * 0.68f);
    g.drawText(getCellText(row, columnId), 4, 0, width - 8, height, juce::Justification::centredLeft, true);
}

void FindProgramsComponent::selectedRowsChanged(int lastRowSelected)
{
    const auto* found = resultAt(lastRowSelected);
    // Set before the dialog test, so the button matches the selection even while a dialog is up
    // and the sound is not sent.
    similarButton.setEnabled(found != nullptr);
    if (found == nullptr || dialogShowing())
        return;
    auto& current = *x30417_data::CurrentProgramData::getInstance();
    // A preset that is still installed unchanged is selected by its place. All else, including a
    // preset changed since the scan, is sent as the search kept it.
    if (installedProgramOf(*found) != nullptr)
    {
        current.selectPresetProgram(found->source->presetIndex, found->number);
        return;
    }
    current.clear();
    x30417_midi::MidiCommunicationManager::getInstance()->requestCurrentProgramTransmission(found->toProgram());
}

void FindProgramsComponent::selectedProgramStatusChanged()
{
    const auto slots = ui::SelectedProgramStatus::getInstance()->getSelectedSlots();
    // An empty selection is ignored, so the last real one stays the target: after {5} and then {},
    // a double-click still loads into slot 5.
    if (! slots.empty())
        lastSelectedSlots = slots;
}

bool FindProgramsComponent::loadIntoSelectedSlot(int row)
{
    const auto* found = resultAt(row);
    if (found == nullptr || dialogShowing() || lastSelectedSlots.empty())
        return false;
    auto& undo = *application::ApplicationUndoManager::getInstance();
    undo.beginNewTransaction("LoadProgram");
    // Only the first slot is written, so {4, 7} loads into 4. The undo manager takes ownership of
    // the action, and its own transaction makes one undo step of the load.
    undo.perform(new x30417_action::SetProgramDataAction(lastSelectedSlots.front(), wholeProgram(*found)));
    return true;
}

void FindProgramsComponent::cellDoubleClicked(int row, int, const juce::MouseEvent&) { loadIntoSelectedSlot(row); }

// Describes a result in the form its origin needs. An empty value means no drag starts, which
// covers an invalid row and an open dialog.
juce::var FindProgramsComponent::getDragDescription(int row) const
{
    const auto* found = resultAt(row);
    if (found == nullptr || dialogShowing())
        return {};
    const auto& file = found->source->file;
    switch (found->getOrigin())
    {
    case Origin::installedPreset:
    {
        // A code names a preset by its place in the preset window: only while it is still there.
        if (installedProgramOf(*found) == nullptr)
            return {};
        ui::PresetDataDragItem codes;
        codes.addCode(ui::PresetDataDragItem::makeCode(found->source->presetIndex, found->number));
        return codes.toVar();
    }
    case Origin::backup:
    case Origin::file:
    {
        // A program file is named by its path alone; any other file also needs the program's
        // number within it.
        if (x30417_file::kindIgnoringCase(file) == x30417_file::FileKind::Program)
        {
            ui::TreeViewDragItem item{juce::String(ui::TreeViewDragItem::programFileId)};
            item.add(file.getFullPathName());
            return item.toVar();
        }
        ui::TreeViewDataDragItem item{juce::String(ui::TreeViewDataDragItem::dragId)};
        item.add(file.getFullPathName());
        item.add(found->number);
        return item.toVar();
    }
    case Origin::currentLibrary:
        break; // already in the list: moving rows is the list's own drag
    }
    return {};
}

juce::var FindProgramsComponent::getDragSourceDescription(const juce::SparseSet<int>& rows)
{
    // The table allows a single selected row, so the first is the whole selection.
    return rows.isEmpty() ? juce::var() : getDragDescription(rows[0]);
}
