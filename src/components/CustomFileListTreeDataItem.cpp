/*
 * Draws one program of a library file as a tree row and describes it for dragging. The row keeps
 * its own copy of the program, and a drag carries only the file's path and the program's index, in
 * that order.
 */
#include "components/CustomFileListTreeDataItem.h"

#include "components/CustomFileTreeComponent.h"
#include "ui/ProgramPaneDragItem.h"

CustomFileListTreeDataItem::CustomFileListTreeDataItem(CustomFileTreeComponent& treeOwner,
                                                       const x30417_data::ProgramData& programToShow,
                                                       const juce::String& path, int index)
    : program(programToShow), filePath(path), programIndex(index), owner(treeOwner)
{
}

int CustomFileListTreeDataItem::getItemHeight() const { return CustomFileTreeComponent::rowHeight; }

void CustomFileListTreeDataItem::paintItem(juce::Graphics& g, int width, int height)
{
    g.setColour(juce::Colour(0xfff0f8ff));
    g.drawFittedText(program.getName(), 10, 0, width, height, juce::Justification::centredLeft, 1);
}

// The tree's getSelectedFile() recognises only CustomFileListTreeItem, so while this row is
// selected it returns an empty file.
void CustomFileListTreeDataItem::itemSelectionChanged(bool) { owner.sendSelectionChangeMessage(); }

juce::var CustomFileListTreeDataItem::getDragSourceDescription()
{
    ui::TreeViewDataDragItem item{juce::String(ui::TreeViewDataDragItem::dragId)};
    item.add(filePath);
    item.add(programIndex);
    return item.toVar();
}
