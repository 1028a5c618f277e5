#include "components/ProgramListComponent.h"

#include "application/ApplicationUndoManager.h"
#include "components/ProgramListItemComponentWrapper.h"
#include "platform/CZTRResource.h"
#include "product/action/SetProgramDataAction.h"
#include "product/application/FileAccessProcessor.h"
#include "product/application/FileOpenCommands.h"
#include "product/application/LibraryCommands.h"
#include "product/file/FileKinds.h"
#include "product/menu/ApplicationMenuManager.h"
#include "ui/DragPlanners.h"
#include "ui/ModalDialogState.h"
#include "ui/ProgramPaneDragItem.h"

namespace
{
// The column whose cell holds the name editor; startRenaming looks for it there.
constexpr int nameColumnId = 2;

// Reads the keys at the moment of the call, so the user can still switch between moving and
// copying during a drag.
bool ctrlIsDown() { return juce::ModifierKeys::currentModifiers.isCtrlDown(); }
} // namespace

ProgramListComponent::ProgramListComponent(ui::ProgramListViewInterface& viewToUse,
                                           ui::ProgramListControllerInterface& controllerToUse)
    : view(viewToUse), controller(controllerToUse), table(std::make_unique<ui::DraggableTableListBox>(this, *this))
{
    table->setName("ProgramList");
    auto& header = table->getHeader();
    // Column ids start at 1 because JUCE does not allow 0 as an id. The view is asked with the
    // same ids.
    for (int id = 1; id <= view.getNumColumns(); ++id)
    {
        header.setColour(juce::TableHeaderComponent::textColourId, juce::Colours::white);
        header.setColour(juce::TableHeaderComponent::backgroundColourId, juce::Colour(0xff111111));
        header.setColour(juce::TableHeaderComponent::highlightColourId, juce::Colour(0xff111111));
        header.addColumn(view.getColumnName(id), id, view.getColumnWidth(id), view.getColumnMinimumWidth(id), -1,
                         view.getColumnPropertyFlags(id));
    }
    // Without the header's menu the user cannot hide columns through it.
    header.setPopupMenuActive(false);
    table->setMultipleSelectionEnabled(true);
    addAndMakeVisible(*table);

    view.addListener(this);
    setSize(600, 400);
    // Takes over a selection made before this component existed, without announcing it as a new
    // one.
    copySelectionFromStatus();
    data::DataChangeBroadcaster::getInstance()->addListener(this);
    ui::SelectedProgramStatus::getInstance()->addListener(this);
}

ProgramListComponent::~ProgramListComponent()
{
    // At shutdown the singletons may be gone already; asking without creating avoids bringing them
    // back.
    if (auto* status = ui::SelectedProgramStatus::getInstanceWithoutCreating())
        status->removeListener(this);
    if (auto* broadcaster = data::DataChangeBroadcaster::getInstanceWithoutCreating())
        broadcaster->removeListener(this);
    // The view is held by reference and is still used here, so it must outlive this component.
    view.removeListener(this);
    // A cell that has the keyboard focus, destroyed inside the table's own
    // destructor, asks the half-destroyed table about its row: the focus
    // leaves the table while it is whole.
    if (table->hasKeyboardFocus(true))
        table->giveAwayKeyboardFocus();
    table.reset();
}

void ProgramListComponent::setRowHeight(int height)
{
    table->setRowHeight(std::max(1, height));
    // The fixed columns widen with the list's font.
    for (int id = 1; id <= view.getNumColumns(); ++id)
        table->getHeader().setColumnWidth(id, view.getColumnWidth(id));
    table->updateContent();
    table->repaint();
}

void ProgramListComponent::setDragIds(const juce::String& listId, const juce::String& presetId)
{
    listDragId = listId;
    presetDragId = presetId;
}

void ProgramListComponent::setDropColours(juce::Colour highlight, juce::Colour insertLine)
{
    dropHighlightColour = highlight;
    insertLineColour = insertLine;
}

void ProgramListComponent::startRenaming(int row)
{
    // The table has no cell component for a row that is scrolled out of sight, and the cast then
    // gives null. In that case nothing is edited.
    if (auto* cell = dynamic_cast<ProgramListItemComponentWrapper*>(table->getCellComponent(nameColumnId, row)))
        cell->startEditing();
}

void ProgramListComponent::resized() { table->setBounds(getLocalBounds()); }

// Delete and Backspace, as Edit > Clear: the selected slots become init
// programs in one undo step.
void ProgramListComponent::deleteKeyPressed(int) { x30417_application::clearSelectedPrograms(); }

void ProgramListComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff111111)); }

bool ProgramListComponent::keyPressed(const juce::KeyPress& key)
{
    // With several rows selected, the one selected last is renamed. Without a selection the key is
    // left to other components.
    if (key == juce::KeyPress::F2Key && table->getNumSelectedRows() > 0)
    {
        startRenaming(table->getLastRowSelected());
        return true;
    }
    return false;
}

int ProgramListComponent::getNumRows() { return view.getNumRows(); }

void ProgramListComponent::paintRowBackground(juce::Graphics& g, int row, int width, int height, bool selected)
{
    view.paintRowBackground(g, row, width, height, selected);
    // Drawn after the view's background, so that the indication lies on top of it.
    if (table->isDragOver())
        paintDropIndication(g, row, width, height);
}

void ProgramListComponent::paintDropIndication(juce::Graphics& g, int row, int width, int height)
{
    if (dropKind == presetFile)
        return;
    if (dropKind == listRows && ! ctrlIsDown())
    {
        const auto insertIndex = table->getInsertIndex();
        const auto rowCount = getNumRows();
        if (insertIndex < 0 || row != std::min(insertIndex, rowCount - 1))
            return;
        g.setColour(insertLineColour);
        g.fillRect(0, insertIndex < rowCount ? 0 : height - 2, width, 2);
    }
    else if (dropKind == libraryFile || row == table->getHoverRow())
    {
        g.fillAll(dropHighlightColour);
    }
}

// Draws no content, since the cells are components that refreshComponentForCell obtains from the
// view.
void ProgramListComponent::paintCell(juce::Graphics& g, int, int, int, int, bool) { g.setColour(juce::Colours::white); }

juce::Component* ProgramListComponent::refreshComponentForCell(int row, int columnId, bool selected,
                                                               juce::Component* existing)
{
    // By JUCE's contract the existing component is handed over here: the view has to return it
    // again or delete it.
    return view.refreshComponentForCell(row, columnId, selected, existing);
}

void ProgramListComponent::selectedRowsChanged(int)
{
    std::vector<int> slots;
    const auto rows = table->getSelectedRows();
    for (int i = 0; i < rows.size(); ++i)
        slots.push_back(rows[i]);
    // The status is updated before the controller is told, so the controller can already read the
    // new slots from it.
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots(std::move(slots));
    controller.selectionChanged();
}

void ProgramListComponent::returnKeyPressed(int lastRowSelected) { startRenaming(lastRowSelected); }

void ProgramListComponent::dataChanged()
{
    table->updateContent();
    table->repaint();
    // Comes after updateContent, so that the table already knows its current rows when the
    // selection is renewed.
    controller.reselectCurrentProgram();
}

void ProgramListComponent::selectedProgramStatusChanged() { copySelectionFromStatus(); }

void ProgramListComponent::copySelectionFromStatus()
{
    juce::SparseSet<int> rows;
    // A range excludes its end, so {slot, slot + 1} is exactly one row.
    for (const auto slot : ui::SelectedProgramStatus::getInstance()->getSelectedSlots())
        rows.addRange({slot, slot + 1});
    // Must stay silent: a notification would run selectedRowsChanged, which writes the status that
    // is just being read.
    table->setSelectedRows(rows, juce::dontSendNotification);
}

void ProgramListComponent::selectRows(const std::vector<int>& rows)
{
    juce::SparseSet<int> selection;
    for (const auto row : rows)
        selection.addRange({row, row + 1});
    // Unlike copySelectionFromStatus this does notify, so the status and the controller follow a
    // selection made by a drop.
    table->setSelectedRows(selection, juce::sendNotification);
}

void ProgramListComponent::rowMouseDown(int row, const juce::MouseEvent& event)
{
    selectOnMouseUp = false;
    dragStarted = false;
    if (event.mods.isPopupMenu())
    {
        // A row outside the selection becomes the selection, as a plain click makes it.
        if (! table->isRowSelected(row))
            table->selectRowsBasedOnModifierKeys(row, {}, false);
        showRowMenu(row);
        return;
    }
    if (table->isRowSelected(row))
        selectOnMouseUp = true;
    else
        table->selectRowsBasedOnModifierKeys(row, event.mods, false);
}

juce::PopupMenu ProgramListComponent::makeRowMenu(int row)
{
    auto& commands = x30417_menu::ApplicationMenuManager::getInstance()->getCommandManager();
    juce::PopupMenu menu;
    for (const int command :
         {x30417_menu::editCut, x30417_menu::editCopy, x30417_menu::editPaste, x30417_menu::editClear})
        menu.addCommandItem(&commands, command);
    menu.addSeparator();
    juce::PopupMenu::Item rename(getLocalizedString("ContextMenuRename"));
    rename.setAction([this, row] { startRenaming(row); });
    rename.setEnabled(! ui::ModalDialogState::getInstance()->isShowing());
    menu.addItem(rename);
    menu.addSeparator();
    for (const int command : {x30417_menu::midiSendPrograms, x30417_menu::midiReceivePrograms})
        menu.addCommandItem(&commands, command);
    return menu;
}

void ProgramListComponent::showRowMenu(int row)
{
    auto menu = makeRowMenu(row);
    menu.setLookAndFeel(&x30417_menu::ApplicationMenuManager::getInstance()->getMenuLookAndFeel());
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(table->getComponentForRowNumber(row)));
}

void ProgramListComponent::rowMouseUp(int row, const juce::MouseEvent& event)
{
    // After a drag the dropped rows are selected; the release must not undo that.
    if (selectOnMouseUp && ! dragStarted)
        table->selectRowsBasedOnModifierKeys(row, event.mods, true);
}

void ProgramListComponent::rowMouseDrag(int row, const juce::MouseEvent& event)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    // Mouse drag events keep coming while the button is held, so a running drag must not be
    // started again. Without an enclosing container no drag is possible.
    if (container == nullptr || container->isDragAndDropActive())
        return;
    auto* rowComponent = table->getComponentForRowNumber(row);
    if (rowComponent == nullptr)
        return;
    // Horizontal and vertical distance are added: 2 + 2 = 4 pixels still count as a click, 3 + 2 =
    // 5 start the drag.
    if (std::abs(event.getDistanceFromDragStartX()) + std::abs(event.getDistanceFromDragStartY()) < dragThresholdPixels)
        return;

    ui::ProgramListDragItem item;
    const auto selected = table->getSelectedRows();
    // The drag carries the whole selection, although its image shows only the row under the
    // pointer.
    for (int i = 0; i < selected.size(); ++i)
        item.addSlot(selected[i]);
    if (item.size() == 0)
        return;

    // Opaque, on the list's own background: a drag image over other windows
    // is drawn on white where the desktop has no transparency.
    const auto snapshot = rowComponent->createComponentSnapshot(rowComponent->getLocalBounds(), true, 1.0f);
    juce::Image image(juce::Image::ARGB, snapshot.getWidth(), snapshot.getHeight(), true);
    {
        juce::Graphics g(image);
        g.fillAll(juce::Colour(0xff111111));
        g.drawImageAt(snapshot, 0, 0);
    }
    // The image's left edge lines up with the list's, its top with the pointer.
    const juce::Point<int> offset(-event.getEventRelativeTo(this).x, 0);
    // Reached only when a drag really starts, so the attempts given up above still end as clicks
    // in rowMouseUp.
    dragStarted = true;
    // Our other window (the preset window) may take the drop; no other
    // application ever sees it.
    container->startDragging(item.toVar(), this, juce::ScaledImage(image), true, &offset);
}

bool ProgramListComponent::isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& details)
{
    const auto id = ui::ProgramPaneDragItem::idOf(details.description);
    const std::pair<juce::String, DropKind> kinds[] = {{listDragId, listRows},
                                                       {presetDragId, presetPrograms},
                                                       {ui::TreeViewDragItem::libraryFileId, libraryFile},
                                                       {ui::TreeViewDragItem::programFileId, programFile},
                                                       {ui::TreeViewDataDragItem::dragId, programInFile}};
    for (const auto& [kindId, kind] : kinds)
    {
        if (id.isNotEmpty() && id == kindId)
        {
            dropKind = kind;
            // The browser's preset files carry their path, not program codes.
            if (kind == presetPrograms && ui::PresetDataDragItem(details.description).getCodes().empty())
                dropKind = presetFile;
            return true;
        }
    }
    return false;
}

void ProgramListComponent::itemDropped(const juce::DragAndDropTarget::SourceDetails& details)
{
    // The kind is worked out again from the dropped description, so the drop does not depend on
    // the stored dropKind.
    const auto id = ui::ProgramPaneDragItem::idOf(details.description);
    if (id.isEmpty())
        return;
    if (id == presetDragId)
        dropPresetPrograms(details.description);
    else if (id == listDragId)
        dropListRows(details.description);
    else if (id == ui::TreeViewDragItem::libraryFileId)
        dropLibraryFile(details.description);
    else if (id == ui::TreeViewDragItem::programFileId)
        dropProgramFile(details.description);
    else if (id == ui::TreeViewDataDragItem::dragId)
        dropProgramInFile(details.description);
}

void ProgramListComponent::dropPresetPrograms(const juce::var& description)
{
    const ui::PresetDataDragItem item(description);
    if (item.getCodes().empty())
    {
        importDroppedPresetFile(description); // wherever it lands
        return;
    }
    const auto target = table->getHoverRow();
    if (target < 0)
        return;
    const ui::DragCopyPreset plan(getNumRows(), target, item.getCodes());
    controller.dragCopyPreset(plan.getMap());
    std::vector<int> rows;
    for (const auto& entry : plan.getMap())
        rows.push_back(entry.first);
    selectRows(rows);
}

void ProgramListComponent::importDroppedPresetFile(const juce::var& description)
{
    // A preset file from the browser carries its path, not program codes: it
    // is installed, as on the command line. The error alert waits until the
    // drop has returned.
    const ui::ProgramPaneDragItem item(description);
    // Only the first entry counts, and it must be text to be a path; anything else ends the drop
    // without effect.
    if (item.size() == 0 || ! item.get(0).isString())
        return;
    const auto path = item.get(0).toString();
    // The path is captured by value, so the call needs neither this component nor the drag when it
    // runs.
    juce::MessageManager::callAsync([path] { x30417_application::importPresetAndTell(path); });
}

void ProgramListComponent::dropListRows(const juce::var& description)
{
    const ui::ProgramListDragItem item(description);
    const auto slots = item.getSlots();
    if (slots.empty())
        return;
    // Ctrl is read at the drop. Held down, it copies onto rows starting from the hovered one's
    // index as target; otherwise the rows are moved to the insert position.
    if (ctrlIsDown())
    {
        const auto target = table->getHoverRow();
        if (target < 0)
            return;
        const ui::DragCopyTarget plan(getNumRows(), target, slots);
        controller.dragCopy(plan.getMap());
        std::vector<int> rows;
        for (const auto& entry : plan.getMap())
            rows.push_back(entry.first);
        selectRows(rows);
        return;
    }
    // Moving needs a place between rows, not a row, so a negative insert index is what rules out
    // this drop.
    const auto insertIndex = table->getInsertIndex();
    if (insertIndex < 0)
        return;
    const ui::DragInsertOrder plan(getNumRows(), insertIndex, slots);
    // The order is changed first and the selection afterwards. Selecting first would announce
    // positions that still hold other programs.
    controller.dragInsert(plan.getNewOrder(), insertIndex);
    selectRows(plan.getMovedPositions());
}

void ProgramListComponent::dropLibraryFile(const juce::var& description)
{
    const ui::TreeViewDragItem item(description);
    const auto files = item.getFiles();
    // The hovered row only confirms that the drop hit a row; its number is not used. The type is
    // checked on the first file alone, which is also the only one opened.
    if (table->getHoverRow() < 0 || files.isEmpty() ||
        x30417_file::kindIgnoringCase(juce::File(files[0])) != x30417_file::FileKind::Library)
        return;
    // The question about unsaved changes must not run inside the drop.
    const auto path = files[0];
    juce::MessageManager::callAsync(
        [path] { x30417_application::openLibraryAfterAsking(path, x30417_application::ReadErrors::keepQuiet); });
}

void ProgramListComponent::dropProgramFile(const juce::var& description)
{
    const auto target = table->getHoverRow();
    if (target < 0)
        return;
    const ui::TreeViewDragItem item(description);
    // Files of other kinds in the same drag are passed over without a message.
    for (const auto& path : item.getFiles())
        if (x30417_file::kindIgnoringCase(juce::File(path)) == x30417_file::FileKind::Program)
            x30417_application::FileAccessProcessor().loadProgram(path, target);
}

void ProgramListComponent::dropProgramInFile(const juce::var& description)
{
    const auto target = table->getHoverRow();
    if (target < 0)
        return;
    const ui::TreeViewDataDragItem item(description);
    const juce::File file(item.getFile());
    const auto kind = x30417_file::kindIgnoringCase(file);
    // Only these two kinds are read as archives of programs here; a drag from another file has no
    // effect.
    if (kind != x30417_file::FileKind::Library && kind != x30417_file::FileKind::Preset)
        return;
    // Only what the archive holds: an index beyond it names no program.
    x30417_file::DataFileContents contents;
    // Any result but 0 means that the archive could not be read, and the slot keeps its program.
    if (x30417_file::readArchivePrograms(file, kind, contents) != 0)
        return;
    auto& undoManager = *application::ApplicationUndoManager::getInstance();
    for (const auto index : item.getProgramIndexes())
    {
        const auto found = contents.programs.find(index);
        if (found == contents.programs.end())
            continue; // the file has no such program
        // Each load gets a transaction of its own, so it forms a separate undo step. The undo
        // manager takes ownership of the action passed to perform.
        undoManager.beginNewTransaction("LoadProgram");
        undoManager.perform(new x30417_action::SetProgramDataAction(target, found->second));
    }
}
