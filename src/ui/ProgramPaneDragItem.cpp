/*
 * Packs drag payloads into a two-element juce::var array and reads them back. Each reading of a
 * description first passes hasDescriptionShape(); one that fails leaves the item invalid and
 * without content. The typed getters then filter the payload by kind, so a valid item can still
 * give no slots, files or codes.
 */
#include "ui/ProgramPaneDragItem.h"

#include <limits>

namespace ui
{
namespace
{
bool hasDescriptionShape(const juce::var& description)
{
    const auto* parts = description.getArray();
    return parts != nullptr && parts->size() == 2 && parts->getReference(0).isString() &&
           parts->getReference(1).isArray();
}

// Only true integers count: a double or a string that looks like a number is
// not a slot or a code.
bool isInteger(const juce::var& value) { return value.isInt() || value.isInt64(); }

// Expects a value that passed isInteger(). Without this check the cast in integersOf() would turn
// 4294967296 into slot 0.
bool fitsInt(const juce::var& value)
{
    const auto wide = static_cast<juce::int64>(value);
    return wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max();
}

std::vector<int> integersOf(const juce::Array<juce::var>& items)
{
    std::vector<int> result;
    for (const auto& item : items)
        if (isInteger(item) && fitsInt(item))
            result.push_back(static_cast<int>(item));
    return result;
}
} // namespace

ProgramPaneDragItem::ProgramPaneDragItem(const juce::String& idToUse) : valid(true), id(idToUse) {}

ProgramPaneDragItem::ProgramPaneDragItem(const juce::var& description)
{
    if (! hasDescriptionShape(description))
        return;
    // Any id is accepted here, so being valid says nothing about the kind of drag.
    valid = true;
    id = description[0].toString();
    // Copies the array, so a later add() leaves the description unchanged.
    items = *description[1].getArray();
}

juce::var ProgramPaneDragItem::toVar() const
{
    juce::Array<juce::var> description;
    description.add(id);
    description.add(juce::var(items));
    return description;
}

juce::String ProgramPaneDragItem::idOf(const juce::var& description)
{
    return hasDescriptionShape(description) ? description[0].toString() : juce::String();
}

std::vector<int> ProgramListDragItem::getSlots() const { return integersOf(getItems()); }

juce::StringArray TreeViewDragItem::getFiles() const
{
    juce::StringArray files;
    for (const auto& item : getItems())
        if (item.isString())
            files.add(item.toString());
    return files;
}

juce::String TreeViewDataDragItem::getFile() const
{
    return size() > 0 && get(0).isString() ? get(0).toString() : juce::String();
}

// The path in item 0 is a string and drops out: a path followed by 3 gives just 3.
std::vector<int> TreeViewDataDragItem::getProgramIndexes() const { return integersOf(getItems()); }

PresetDataDragItem::PresetDataDragItem(const juce::var& description)
{
    // The members start out valid and with dragId for the default constructor, so both outcomes
    // must overwrite them.
    valid = hasDescriptionShape(description);
    if (! valid)
    {
        id = {};
        return;
    }
    id = description[0].toString();
    codes = integersOf(*description[1].getArray());
}

juce::var PresetDataDragItem::toVar() const
{
    juce::Array<juce::var> payload;
    for (const auto code : codes)
        payload.add(code);
    juce::Array<juce::var> description;
    description.add(id);
    description.add(juce::var(payload));
    return description;
}
} // namespace ui
