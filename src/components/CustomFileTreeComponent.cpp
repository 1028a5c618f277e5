#include "components/CustomFileTreeComponent.h"

#include "components/CustomFileListTreeItem.h"

namespace
{
constexpr int selectionRetryMs = 10;
constexpr int selectionTries = 499;

const juce::XmlElement* findStateOf(const juce::XmlElement& state, const juce::String& uniqueName)
{
    if (state.getStringAttribute("id") == uniqueName)
        return &state;
    for (auto* child : state.getChildIterator())
        if (auto* found = findStateOf(*child, uniqueName))
            return found;
    return nullptr;
}
} // namespace

CustomFileTreeComponent::CustomFileTreeComponent(juce::DirectoryContentsList& listToShow)
    : juce::DirectoryContentsDisplayComponent(listToShow)
{
    setRootItemVisible(false);
    refresh(KeepState::no);
    application::LastSavedFileStatus::getInstance()->addListener(this);
}

CustomFileTreeComponent::~CustomFileTreeComponent()
{
    stopTimer();
    if (auto* status = application::LastSavedFileStatus::getInstanceWithoutCreating())
        status->removeListener(this);
    deleteRootItem();
}

void CustomFileTreeComponent::refresh(KeepState keep)
{
    if (keep == KeepState::no)
    {
        pendingState.reset();
        pendingSelection = juce::File();
    }
    else if (pendingState == nullptr)
    {
        pendingState = getOpennessState(true);
        pendingSelection = getSelectedFile(0);
    }
    // else: the state of an earlier refresh is still being applied; the tree
    // shows only part of it yet, so that one is kept.

    deleteRootItem();
    auto* root = new CustomFileListTreeItem(*this, nullptr, 0, directoryContentsList.getDirectory(),
                                            directoryContentsList.getTimeSliceThread());
    setRootItem(root);
    // A rescan shows files written since the last one; the new items arrive
    // with its change message.
    directoryContentsList.refresh();
    root->showContentsOf(directoryContentsList);
}

void CustomFileTreeComponent::itemChildrenRebuilt(CustomFileListTreeItem& item)
{
    // Opening a child rebuilds it at once, which may finish with the state:
    // hold on to it until this item is done.
    const auto heldState = pendingState;
    if (heldState == nullptr)
        return;
    if (const auto* state = findStateOf(*heldState, item.getUniqueName()))
    {
        for (int i = 0; i < item.getNumSubItems(); ++i)
        {
            auto* child = item.getSubItem(i);
            if (auto* childState = state->getChildByAttribute("id", child->getUniqueName());
                childState != nullptr && childState->hasTagName("OPEN"))
                child->setOpen(true);
        }
    }
    for (int i = 0; i < item.getNumSubItems(); ++i)
        if (auto* child = dynamic_cast<CustomFileListTreeItem*>(item.getSubItem(i));
            child != nullptr && pendingSelection != juce::File() && child->file == pendingSelection)
            child->setSelected(true, true);
    getViewport()->setViewPosition(0, heldState->getIntAttribute("scrollPos"));

    // Once every open folder has arrived the state is applied; later scans
    // (the user opening folders) must not move the view any more.
    if (getRootItem() != nullptr && ! isStillLoading(*getRootItem()))
        pendingState.reset();
}

bool CustomFileTreeComponent::isStillLoading(juce::TreeViewItem& item)
{
    if (auto* fileItem = dynamic_cast<CustomFileListTreeItem*>(&item); fileItem != nullptr && fileItem->isScanning())
        return true;
    for (int i = 0; i < item.getNumSubItems(); ++i)
        if (item.getSubItem(i)->isOpen() && isStillLoading(*item.getSubItem(i)))
            return true;
    return false;
}

juce::File CustomFileTreeComponent::getSelectedFile(int index) const
{
    if (auto* item = dynamic_cast<const CustomFileListTreeItem*>(getSelectedItem(index)))
        return item->file;
    return {};
}

void CustomFileTreeComponent::scrollToTop() { getViewport()->getVerticalScrollBar().setCurrentRangeStart(0); }

void CustomFileTreeComponent::setSelectedFile(const juce::File& target)
{
    fileToSelect = target;
    selectionTriesLeft = selectionTries;
    if (! trySelectFile(target))
        startTimer(selectionRetryMs);
}

bool CustomFileTreeComponent::trySelectFile(const juce::File& target)
{
    auto* item = dynamic_cast<CustomFileListTreeItem*>(getRootItem());
    while (item != nullptr)
    {
        if (item->file == target)
        {
            item->setSelected(true, true);
            scrollToKeepItemVisible(item);
            return true;
        }
        if (item->isScanning())
            return false; // ask again when the folder has arrived
        CustomFileListTreeItem* next = nullptr;
        for (int i = 0; i < item->getNumSubItems() && next == nullptr; ++i)
        {
            auto* child = dynamic_cast<CustomFileListTreeItem*>(item->getSubItem(i));
            if (child != nullptr && (child->file == target || target.isAChildOf(child->file)))
                next = child;
        }
        if (next != nullptr && next->file != target)
            next->setOpen(true);
        item = next;
    }
    return true; // not in the tree: nothing to wait for
}

void CustomFileTreeComponent::timerCallback()
{
    if (trySelectFile(fileToSelect) || --selectionTriesLeft <= 0)
        stopTimer();
}
