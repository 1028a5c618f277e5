#pragma once

#include "application/LastSavedFileStatus.h"
#include "file/FileOperations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CustomFileListTreeItem;

/** The file browser: a tree of the folders and data files under one folder,
    without a visible root. A refresh rebuilds the items from fresh scans and,
    when asked to, keeps which folders are open, the scroll position and the
    selected file, applying them as the rescanned folders arrive. It refreshes
    that way whenever a file is saved, so the saved file shows at once.
    Message thread only. */
class CustomFileTreeComponent : public juce::TreeView,
                                public juce::DirectoryContentsDisplayComponent,
                                public application::LastSavedFileStatusListener,
                                private juce::Timer
{
public:
    static constexpr int rowHeight = 22;

    explicit CustomFileTreeComponent(juce::DirectoryContentsList& listToShow);
    ~CustomFileTreeComponent() override;

    enum class KeepState
    {
        no,
        yes
    };
    void refresh(KeepState keep);

    int getNumSelectedFiles() const override { return getNumSelectedItems(); }
    juce::File getSelectedFile(int index = 0) const override;
    void deselectAllFiles() override { clearSelectedItems(); }
    void scrollToTop() override;
    /** Opens the folders on the way to the file and selects it, waiting for
        folders that are still being scanned (up to about five seconds). */
    void setSelectedFile(const juce::File&) override;

    void lastSavedFileChanged(const juce::String&) override { refresh(KeepState::yes); }

    /** What program files dropped on the browser are written with (tests
        substitute operations that fail). */
    void setFileOperations(file::FileOperations& operations) noexcept { fileOperations = &operations; }
    file::FileOperations& getFileOperations() const noexcept { return *fileOperations; }

    /** Called by an item once its children have been rebuilt from a scan. */
    void itemChildrenRebuilt(CustomFileListTreeItem& item);
    /** True while the item or an open item below it still has a folder scan
        running. */
    static bool isStillLoading(juce::TreeViewItem& item);

private:
    void timerCallback() override;
    bool trySelectFile(const juce::File& target);

    std::shared_ptr<juce::XmlElement> pendingState;
    juce::File pendingSelection;
    juce::File fileToSelect;
    int selectionTriesLeft = 0;
    file::FileOperations* fileOperations = &file::FileOperations::local();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomFileTreeComponent)
};
