#pragma once

#include "product/data/ProgramData.h"

#include <juce_gui_basics/juce_gui_basics.h>

class CustomFileTreeComponent;

/** One program inside a library file of the file browser; it drags onto the
    program list as that program of that file. */
class CustomFileListTreeDataItem : public juce::TreeViewItem
{
public:
    CustomFileListTreeDataItem(CustomFileTreeComponent& owner, const x30417_data::ProgramData& program,
                               const juce::String& filePath, int programIndex);

    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override { return program.getName(); }
    int getItemHeight() const override;
    void paintItem(juce::Graphics&, int width, int height) override;
    void itemSelectionChanged(bool) override;
    juce::var getDragSourceDescription() override;

    const x30417_data::ProgramData program;
    const juce::String filePath;
    const int programIndex;

private:
    CustomFileTreeComponent& owner;
};
