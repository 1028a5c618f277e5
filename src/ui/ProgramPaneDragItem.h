#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace ui
{
/** What a drag inside the program pane carries: a juce::var array of two
    elements, the description id (a string) and an array of payload values.
    Made from an id (valid, empty) or read back from a description, which is
    valid only when it has exactly that shape. */
class ProgramPaneDragItem
{
public:
    explicit ProgramPaneDragItem(const juce::String& idToUse);
    /** Reads a description; see isValid(). */
    explicit ProgramPaneDragItem(const juce::var& description);
    virtual ~ProgramPaneDragItem() = default;

    virtual bool isValid() const noexcept { return valid; }
    virtual juce::var toVar() const;
    virtual void add(const juce::var& value) { items.add(value); }
    virtual int size() const noexcept { return items.size(); }
    virtual juce::var get(int index) const { return items[index]; }
    virtual const juce::Array<juce::var>& getItems() const noexcept { return items; }

    const juce::String& getId() const noexcept { return id; }

    /** The id of a description, or an empty string when it has not the shape
        of one. */
    static juce::String idOf(const juce::var& description);

private:
    bool valid = false;
    juce::String id;
    juce::Array<juce::var> items;
};

/** Rows dragged inside the program list: slot numbers in ascending order. */
class ProgramListDragItem : public ProgramPaneDragItem
{
public:
    static constexpr const char* dragId = "ProgramListDragItem";

    ProgramListDragItem() : ProgramPaneDragItem(juce::String(dragId)) {}
    explicit ProgramListDragItem(const juce::var& description) : ProgramPaneDragItem(description) {}

    void addSlot(int slot) { add(slot); }
    /** The items that are integers. */
    std::vector<int> getSlots() const;
};

/** Files dragged from the file browser: a library file
    ("TreeViewFileItemDragItem") or a program file ("TreeViewProgramDragItem"). */
class TreeViewDragItem : public ProgramPaneDragItem
{
public:
    static constexpr const char* libraryFileId = "TreeViewFileItemDragItem";
    static constexpr const char* programFileId = "TreeViewProgramDragItem";

    using ProgramPaneDragItem::ProgramPaneDragItem;

    /** The items that are strings. */
    juce::StringArray getFiles() const;
};

/** One program inside a library or preset file: the file's path, then the
    program's index in it. */
class TreeViewDataDragItem : public ProgramPaneDragItem
{
public:
    static constexpr const char* dragId = "TreeViewProgramDataDragItem";

    using ProgramPaneDragItem::ProgramPaneDragItem;

    /** Item 0 as a string (empty when it is not one). */
    juce::String getFile() const;
    /** The items that are integers. */
    std::vector<int> getProgramIndexes() const;
};

/** Programs of installed presets, each as a code: preset index × 1024 +
    program index. A code that is not an integer is left out. */
class PresetDataDragItem
{
public:
    static constexpr const char* dragId = "PresetDataDragItem";
    static constexpr int presetStride = 1024;

    PresetDataDragItem() = default;
    explicit PresetDataDragItem(const juce::var& description);

    bool isValid() const noexcept { return valid; }
    const juce::String& getId() const noexcept { return id; }
    void addCode(int code) { codes.push_back(code); }
    const std::vector<int>& getCodes() const noexcept { return codes; }
    juce::var toVar() const;

    static int makeCode(int presetIndex, int programIndex) { return presetIndex * presetStride + programIndex; }

private:
    bool valid = true;
    juce::String id{dragId};
    std::vector<int> codes;
};
} // namespace ui
