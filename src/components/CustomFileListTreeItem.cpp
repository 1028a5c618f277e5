#include "components/CustomFileListTreeItem.h"

#include "components/CustomFileTreeComponent.h"
#include "product/file/FileKinds.h"

CustomFileListTreeItem::CustomFileListTreeItem(CustomFileTreeComponent& treeOwner, juce::DirectoryContentsList* list,
                                               int index, const juce::File& f, juce::TimeSliceThread& t)
    : file(f), owner(treeOwner), parentContents(list), indexInContents(index), thread(t)
{
    juce::DirectoryContentsList::FileInfo info;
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
    clearSubItems();
    setContents(nullptr, false);
}

void CustomFileListTreeItem::setContents(juce::DirectoryContentsList* list, bool owned)
{
    if (contents != nullptr)
        contents->removeChangeListener(this);
    contents.set(list, owned);
    if (list != nullptr)
        list->addChangeListener(this);
}

void CustomFileListTreeItem::showContentsOf(juce::DirectoryContentsList& list)
{
    setContents(&list, false);
    rebuildItemsFromContents();
}

bool CustomFileListTreeItem::isScanning() const { return contents != nullptr && contents->isStillLoading(); }

int CustomFileListTreeItem::getItemHeight() const { return CustomFileTreeComponent::rowHeight; }

void CustomFileListTreeItem::itemOpennessChanged(bool isNowOpen)
{
    if (! isNowOpen)
        return;
    clearSubItems();
    isDirectory = file.isDirectory();
    if (! isDirectory)
        return;
    if (contents == nullptr && parentContents != nullptr)
    {
        auto* list = new juce::DirectoryContentsList(parentContents->getFilter(), thread);
        list->setDirectory(file, parentContents->isFindingDirectories(), parentContents->isFindingFiles());
        setContents(list, true);
    }
    rebuildItemsFromContents();
}

void CustomFileListTreeItem::changeListenerCallback(juce::ChangeBroadcaster*) { rebuildItemsFromContents(); }

void CustomFileListTreeItem::rebuildItemsFromContents()
{
    clearSubItems();
    if (contents == nullptr || ! (isOpen() || getParentItem() == nullptr))
        return;
    for (int i = 0; i < contents->getNumFiles(); ++i)
        addSubItem(new CustomFileListTreeItem(owner, contents.get(), i, contents->getFile(i), thread));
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
    juce::TreeViewItem::itemDoubleClicked(event);
    owner.sendDoubleClickMessage(file);
}

void CustomFileListTreeItem::itemSelectionChanged(bool) { owner.sendSelectionChangeMessage(); }
