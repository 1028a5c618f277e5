#pragma once

#include "file/FileOperations.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class CustomFileTreeComponent;

/** One file or folder of the file browser. An opened folder scans its
    contents on the browser's thread and shows them when the scan reports; an
    opened library file shows its programs. A double-click opens a library or
    loads a program file into the selected slot; files drag onto the program
    list; program list rows dropped on an item are saved as program files in
    its folder. */
class CustomFileListTreeItem : public juce::TreeViewItem, private juce::ChangeListener
{
public:
    /** contents: the list the item came from (nullptr for the root), index:
        its entry there. */
    CustomFileListTreeItem(CustomFileTreeComponent& owner, juce::DirectoryContentsList* contents, int index,
                           const juce::File& file, juce::TimeSliceThread& thread);
    ~CustomFileListTreeItem() override;

    /** Shows a list this item does not own (the browser's top folder). */
    void showContentsOf(juce::DirectoryContentsList& list);
    bool isScanning() const;

    bool mightContainSubItems() override { return isDirectory || isLibraryFile || isPresetFile; }
    juce::String getUniqueName() const override { return file.getFullPathName(); }
    int getItemHeight() const override;
    void itemOpennessChanged(bool isNowOpen) override;
    void paintItem(juce::Graphics&, int width, int height) override;
    void itemClicked(const juce::MouseEvent&) override;
    void itemDoubleClicked(const juce::MouseEvent&) override;
    void itemSelectionChanged(bool) override;
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails&) override;
    void itemDropped(const juce::DragAndDropTarget::SourceDetails&, int insertIndex) override;

    /** Writes the library's programs of the given slots as program files into
        a folder, named by slot and program name, asking before it replaces a
        file (a No skips that slot). Stops at the first failed write and
        returns its write result code (0 when all were written); the files
        written before it stay. */
    static int saveSlotsAsProgramFiles(const std::vector<int>& slots, const juce::File& folder,
                                       file::FileOperations& operations = file::FileOperations::local());
    /** "A1_" and the program's name, with "/" replaced. */
    static juce::String programFileName(int slot, const juce::String& programName);
    juce::String getAccessibilityName() override { return file.getFileName(); }

    const juce::File file;
    bool isDirectory = true;
    bool isLibraryFile = false;
    bool isProgramFile = false;
    bool isPresetFile = false;

private:
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void rebuildItemsFromContents();
    void showLibraryPrograms();
    void setContents(juce::DirectoryContentsList* list, bool owned);

    CustomFileTreeComponent& owner;
    juce::DirectoryContentsList* parentContents;
    int indexInContents;
    juce::TimeSliceThread& thread;
    juce::OptionalScopedPointer<juce::DirectoryContentsList> contents;
    juce::String sizeText, dateText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CustomFileListTreeItem)
};
