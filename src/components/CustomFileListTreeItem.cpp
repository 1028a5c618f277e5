/*
 * Represents one file or folder in the browser's tree and fills in its children when it is opened.
 * A folder gets a directory list that scans on the shared thread and rebuilds the child items
 * whenever it reports a change; a library file gets one row for each program read from it.
 * Double-clicks hand the file to the application's open commands, drags carry its path, and slots
 * dropped from the program list are saved as program files in the item's folder. Child items are
 * replaced on each rebuild, so nothing should hold on to one.
 */
#include "components/CustomFileListTreeItem.h"

#include "components/CustomFileListTreeDataItem.h"
#include "components/CustomFileTreeComponent.h"
#include "product/application/FileErrorAlerts.h"
#include "product/application/FileOpenCommands.h"
#include "product/application/LibrarianPrompts.h"
#include "product/data/DataCenter.h"
#include "product/file/FileKinds.h"
#include "product/file/ProgramFile.h"
#include "ui/ProgramPaneDragItem.h"

CustomFileListTreeItem::CustomFileListTreeItem(CustomFileTreeComponent& treeOwner, juce::DirectoryContentsList* list,
                                               int index, const juce::File& f, juce::TimeSliceThread& t)
    : file(f), owner(treeOwner), parentContents(list), indexInContents(index), thread(t)
{
    juce::DirectoryContentsList::FileInfo info;
    // Size, date and the folder flag come from the parent's listing, without another look at the
    // disk. An item made without a list, or with an index the list doesn't have, keeps the initial
    // values.
    if (list != nullptr && list->getFileInfo(index, info))
    {
        sizeText = juce::File::descriptionOfSizeInBytes(info.fileSize);
        dateText = info.modificationTime.formatted("%d %b '%y %H:%M");
        isDirectory = info.isDirectory;
    }
    const auto name = file.getFileName();
    isLibraryFile = x30417_file::nameMentions(name, x30417_file::FileKind::Library);
    isProgramFile = x30417_file::nameMentions(name, x30417_file::FileKind::Program);
    isPresetFile = x30417_file::nameMentions(name, x30417_file::FileKind::Preset);
}

CustomFileListTreeItem::~CustomFileListTreeItem()
{
    // The children go first because they hold a plain pointer to this item's list, which the next
    // line may delete.
    clearSubItems();
    setContents(nullptr, false);
}

void CustomFileListTreeItem::setContents(juce::DirectoryContentsList* list, bool owned)
{
    // The listener is removed before set(), which deletes the previous list if it was owned.
    if (contents != nullptr)
        contents->removeChangeListener(this);
    contents.set(list, owned);
    if (list != nullptr)
        list->addChangeListener(this);
}

void CustomFileListTreeItem::showContentsOf(juce::DirectoryContentsList& list)
{
    // The list is only borrowed here, so the caller must keep it alive until this item has let go
    // of it.
    setContents(&list, false);
    rebuildItemsFromContents();
}

bool CustomFileListTreeItem::isScanning() const { return contents != nullptr && contents->isStillLoading(); }

int CustomFileListTreeItem::getItemHeight() const { return CustomFileTreeComponent::rowHeight; }

void CustomFileListTreeItem::itemOpennessChanged(bool isNowOpen)
{
    // Closing keeps the children and the directory list; the next opening clears the children and
    // builds them again.
    if (! isNowOpen)
        return;
    clearSubItems();
    isDirectory = file.isDirectory();
    if (! isDirectory)
    {
        // A preset's programs are reached through the preset window once installed.
        if (x30417_file::kindByExactExtension(file) == x30417_file::FileKind::Library)
            showLibraryPrograms();
        return;
    }
    // The list is made on the first opening and kept, with the parent's filter and its choice of
    // files and folders. Scanning goes on in the background: the rebuild below shows what has been
    // found so far, and changeListenerCallback() adds the rest.
    if (contents == nullptr && parentContents != nullptr)
    {
        auto* list = new juce::DirectoryContentsList(parentContents->getFilter(), thread);
        list->setDirectory(file, parentContents->isFindingDirectories(), parentContents->isFindingFiles());
        setContents(list, true);
    }
    rebuildItemsFromContents();
}

void CustomFileListTreeItem::showLibraryPrograms()
{
    // The programs the archive holds, not the library reader's 14 slots: a
    // single program saved as a library shows one row, not thirteen "init"s.
    x30417_file::DataFileContents read;
    if (x30417_file::readArchivePrograms(file, x30417_file::FileKind::Library, read) != 0)
        return; // an unreadable library shows no programs
    for (const auto& [index, program] : read.programs)
        if (index >= 0 && index < x30417_data::slotCount)
            addSubItem(new CustomFileListTreeDataItem(owner, program, file.getFullPathName(), index));
}

void CustomFileListTreeItem::changeListenerCallback(juce::ChangeBroadcaster*) { rebuildItemsFromContents(); }

void CustomFileListTreeItem::rebuildItemsFromContents()
{
    clearSubItems();
    // A closed item stays empty until it is opened. The root has no parent and is filled
    // regardless.
    if (contents == nullptr || ! (isOpen() || getParentItem() == nullptr))
        return;
    for (int i = 0; i < contents->getNumFiles(); ++i)
        addSubItem(new CustomFileListTreeItem(owner, contents.get(), i, contents->getFile(i), thread));
    // The owner is told only once all the children are in place.
    owner.itemChildrenRebuilt(*this);
}

void CustomFileListTreeItem::paintItem(juce::Graphics& g, int width, int height)
{
    // No icon: the desktop gives none on this platform, and the look draws
    // its own folder and document shapes without one.
    owner.getLookAndFeel().drawFileBrowserRow(g, width, height, file, file.getFileName(), nullptr, sizeText, dateText,
                                              isDirectory, isSelected(), indexInContents, owner);
}

void CustomFileListTreeItem::itemClicked(const juce::MouseEvent& event) { owner.sendMouseClickMessage(file, event); }

void CustomFileListTreeItem::itemDoubleClicked(const juce::MouseEvent& event)
{
    const auto path = file.getFullPathName();
    // A folder counts as Unknown whatever its name, so one called "old.plxlib" is handled as a
    // folder and not read as a library.
    switch (isDirectory ? x30417_file::FileKind::Unknown : x30417_file::kindByExactExtension(file))
    {
    case x30417_file::FileKind::Library:
        x30417_application::openLibraryAfterAsking(path, x30417_application::ReadErrors::show);
        return;
    case x30417_file::FileKind::Program:
        x30417_application::loadProgramIntoSelectedSlot(path, x30417_application::SlotSelection::atLeastOne,
                                                        x30417_application::ReadErrors::show);
        return;
    case x30417_file::FileKind::Preset:
        x30417_application::importPresetAfterAsking(path);
        return;
    case x30417_file::FileKind::Unknown:
        juce::TreeViewItem::itemDoubleClicked(event);
        owner.sendDoubleClickMessage(file);
        return;
    }
}

juce::var CustomFileListTreeItem::getDragSourceDescription()
{
    if (isDirectory)
        return {}; // a folder drags nowhere
    // The order decides when a name mentions several kinds: library wins over preset, and whatever
    // is neither gets the program id.
    const char* id = isLibraryFile  ? ui::TreeViewDragItem::libraryFileId
                     : isPresetFile ? ui::PresetDataDragItem::dragId
                                    : ui::TreeViewDragItem::programFileId;
    ui::ProgramPaneDragItem item{juce::String(id)};
    item.add(file.getFullPathName());
    return item.toVar();
}

bool CustomFileListTreeItem::isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& details)
{
    // Only slots dragged from the program list are accepted, so files can't be dropped on one
    // another.
    return ui::ProgramPaneDragItem::idOf(details.description) == ui::ProgramListDragItem::dragId;
}

void CustomFileListTreeItem::itemDropped(const juce::DragAndDropTarget::SourceDetails& details, int)
{
    // A drop on a file goes to the folder that holds it. Folder and slots are copied into the
    // lambda because this item may be gone when it runs.
    const auto folder = isDirectory ? file : file.getParentDirectory();
    const auto slots = ui::ProgramListDragItem(details.description).getSlots();
    // Saving may ask about existing files, a failed write is told in an
    // alert, and the refresh replaces every item, this one too: all after the
    // drop has returned (a dialog inside the drop would stall its source).
    juce::Component::SafePointer<CustomFileTreeComponent> tree(&owner);
    juce::MessageManager::callAsync(
        [tree, slots, folder]
        {
            if (tree == nullptr)
                return; // the browser, and the file operations it names, are gone
            if (const auto result = saveSlotsAsProgramFiles(slots, folder, tree->getFileOperations()); result != 0)
            {
                x30417_application::showWriteError(result);
                return;
            }
            // Checked again because saving may have shown a dialog, during which the browser could
            // have been closed.
            if (tree != nullptr)
                tree->refresh(CustomFileTreeComponent::KeepState::yes);
        });
}

juce::String CustomFileListTreeItem::programFileName(int slot, const juce::String& programName)
{
    // Names from the instrument or from files may hold "/", which would lead
    // out of the folder; nothing else is changed. (A NUL cannot occur: a name
    // ends at the first zero byte.)
    return (x30417_data::getSlotLabel(slot) + "_" + programName).replaceCharacter('/', '_');
}

// Writes the slots in the order given and stops at the first failure, returning its non-zero
// result; files written before it stay. Slots out of range and files the user declines to replace
// are skipped without counting as errors, so 0 can also mean that nothing was written.
int CustomFileListTreeItem::saveSlotsAsProgramFiles(const std::vector<int>& slots, const juce::File& folder,
                                                    file::FileOperations& operations)
{
    auto& library = x30417_data::DataCenter::getInstance()->getLibrary();
    for (const auto slot : slots)
    {
        if (slot < 0 || slot >= x30417_data::slotCount)
            continue;
        const auto& program = library.getProgram(slot);
        const auto target = folder.getChildFile(programFileName(slot, program.getName())).withFileExtension(".plxprog");
        // confirmOverwrite() is also false when the question could not be shown, so an existing
        // file is replaced only after a clear yes.
        if (target.exists() && ! x30417_application::getPrompts().confirmOverwrite(target))
            continue;
        if (const auto result = x30417_file::ProgramFileWriter(program, operations).write(target); result != 0)
            return result;
        // Reached once for each file really written, never for a skipped one.
        application::LastSavedFileStatus::getInstance()->announceAgain();
    }
    return 0;
}

void CustomFileListTreeItem::itemSelectionChanged(bool) { owner.sendSelectionChangeMessage(); }
