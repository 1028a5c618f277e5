/*
 * Supplies the program list's cells, texts and column widths, and passes mouse events on to
 * listeners as row numbers. A fixed table describes the columns; cell texts come from the library
 * by row, while the widths of the read-only columns are measured from the texts a column could
 * show, so they don't depend on the loaded programs. Cell components are reused between refreshes,
 * which is why each refresh sets their row, mode, font and size again.
 */
#include "product/ui/ProgramListView.h"

#include "components/ProgramListItemComponentWrapper.h"
#include "platform/CZTRResource.h"
#include "product/preferences/PreferencesData.h"
#include "ui/FontLibrary.h"

#include <cmath>

namespace x30417_ui
{
namespace
{
using Mode = ProgramListItemComponentWrapper::Mode;

// What `width` means depends on the column: a lower limit for the read-only ones, the upper limit
// for the name and the exact width for the author.
struct Column
{
    const char* headerKey;
    int width;
    const char* fontName;
    Mode mode;
};

// The position in this table is the column id minus one, so the entries must stay in the order of
// the ids.
const Column columns[] = {
    {"ProgramListColumnSlot", 48, "ProgramListSlot", Mode::readOnly},
    {"ProgramListColumnProgramName", 160, "ProgramListName", Mode::name},
    {"ProgramListColumnProgramVCO1Mode", 70, "ProgramListVco1", Mode::readOnly},
    {"ProgramListColumnProgramVCO2Mode", 70, "ProgramListVco2", Mode::readOnly},
    {"ProgramListColumnProgramScale", 70, "ProgramListScale", Mode::readOnly},
    {"ProgramListColumnProgramRepeat", 70, "ProgramListRepeat", Mode::readOnly},
    {"ProgramListColumnProgramAuthor", 90, "ProgramListAuthor", Mode::author},
};

// Ids run from 1; 0, negative ids and ids past the table give nullptr, which callers have to
// check.
const Column* columnOf(int columnId)
{
    return columnId >= 1 && columnId <= static_cast<int>(std::size(columns)) ? &columns[columnId - 1] : nullptr;
}

// ARGB: the alpha of 0x44 lets the background show through a selected row.
constexpr juce::uint32 rowShade = 0x44aaaaaa;
constexpr juce::uint32 aSlotColour = 0xffff4500;
constexpr juce::uint32 bSlotColour = 0xff00ffff;
} // namespace

ProgramListView::ProgramListView(x30417_data::LibraryData& libraryToShow)
    : library(&libraryToShow),
      rowHeight(x30417_preferences::PreferencesData::getInstance()->getInt("ProgramListHeight", 0))
{
}

juce::String ProgramListView::getColumnName(int columnId)
{
    const auto* column = columnOf(columnId);
    return column != nullptr ? getLocalizedString(column->headerKey) : juce::String();
}

// Valid only for the VCO, scale and repeat columns; the other ids have no branch of their own.
// getColumnWidth() keeps to this by handling the slot column before it asks.
juce::StringArray ProgramListView::possibleTexts(int columnId)
{
    juce::StringArray texts;
    if (columnId == repeatColumn)
    {
        // These texts are put together here, while the cells show getRepeatText(): a change of
        // wording there has to be made here too, or the width no longer fits.
        texts.add("OFF");
        for (const auto tempo : x30417_data::repeatTempoTable)
            texts.addIfNotAlreadyThere(juce::String(tempo) + " BPM");
        return texts;
    }
    const auto offset = columnId == vco1Column   ? x30417_data::ProgramData::vco1Offset
                        : columnId == vco2Column ? x30417_data::ProgramData::vco2Offset
                                                 : x30417_data::ProgramData::scaleOffset;
    x30417_data::ProgramData program;
    auto binary = program.getBinary();
    for (int code = 0; code < 8; ++code)
    {
        // Only this one byte of a default program changes. Letting ProgramData decode codes 0 to 7
        // gives the same wording as the cells, and codes that share a text are listed once.
        binary[static_cast<size_t>(offset)] = static_cast<std::uint8_t>(code);
        program.setBinary(juce::MemoryBlock(binary.data(), binary.size()));
        texts.addIfNotAlreadyThere(columnId == scaleColumn  ? juce::String(program.getScale())
                                   : columnId == vco1Column ? program.getVco1Text()
                                                            : program.getVco2Text());
    }
    return texts;
}

int ProgramListView::getColumnWidth(int columnId)
{
    const auto* column = columnOf(columnId);
    if (column == nullptr)
        return 0;
    if (columnId == slotColumn)
    {
        // The header's own text whole ("スロット" is wider than the labels A1 to B7),
        // in the font and margins the table header draws it with.
        const juce::Font headerFont(listHeaderHeight * 0.5f, juce::Font::bold);
        const auto headerWidth = static_cast<int>(std::ceil(headerFont.getStringWidthFloat(getColumnName(columnId))));
        // A header 60.2 pixels wide gives 61 + 10 = 71; one of 30 gives 40, and the table's 48
        // stands.
        return std::max(column->width, headerWidth + 10);
    }
    if (column->mode == Mode::readOnly)
    {
        // A label keeps a few pixels free on either side of its text.
        constexpr int labelBorders = 10;
        const auto font = ui::FontLibrary::getInstance()->getFont(column->fontName);
        float widest = 0.0f;
        for (const auto& text : possibleTexts(columnId))
            widest = std::max(widest, font.getStringWidthFloat(text));
        // Rounded up before the borders are added: a widest text of 63.4 gives 64 + 10 = 74
        // instead of the table's 70.
        return std::max(column->width, static_cast<int>(std::ceil(widest)) + labelBorders);
    }
    if (columnId == nameColumn)
    {
        constexpr int narrowestName = 100;
        int others = 0;
        // Skipping the name column also ends the recursion, as its width is the one that depends
        // on all the others. The loop needs the ids to be consecutive.
        for (int id = slotColumn; id <= authorColumn; ++id)
            if (id != nameColumn)
                others += getColumnWidth(id);
        // The name takes what the others leave of the list, between 100 and 160. With 418 taken, a
        // list of 560 gives 142, one of 600 is held at 160 and one of 500 is raised to 100.
        return std::max(narrowestName, std::min(column->width, listWidth - others));
    }
    return column->width;
}

int ProgramListView::getColumnMinimumWidth(int columnId)
{
    int widest = 20;
    if (columnId == repeatColumn)
        widest = 25;
    else if (columnId != slotColumn)
    {
        const juce::Font labelFont(15.0f);
        for (int row = 0; row < getNumRows(); ++row)
            widest = std::max(widest,
                              static_cast<int>(std::ceil(labelFont.getStringWidthFloat(getCellText(row, columnId)))));
    }
    return widest + 5;
}

int ProgramListView::getColumnPropertyFlags(int)
{
    return juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable;
}

void ProgramListView::paintRowBackground(juce::Graphics& g, int, int width, int height, bool selected)
{
    g.setColour(juce::Colour(rowShade));
    if (selected)
        g.fillAll();
    else
        g.drawLine(0.0f, static_cast<float>(height - 1), static_cast<float>(width), static_cast<float>(height - 1));
}

juce::String ProgramListView::getCellText(int row, int columnId) const
{
    // The slot label comes from the row alone, as a program doesn't know its slot; getColumnText()
    // therefore returns nothing for this column.
    if (columnId == slotColumn)
        return x30417_data::getSlotLabel(row);
    return getColumnText(library->getProgram(row), columnId);
}

juce::String ProgramListView::getColumnText(const x30417_data::ProgramData& program, int columnId)
{
    switch (columnId)
    {
    case nameColumn:
        return program.getName();
    case vco1Column:
        return program.getVco1Text();
    case vco2Column:
        return program.getVco2Text();
    case scaleColumn:
        return juce::String(program.getScale());
    case repeatColumn:
        return program.getRepeatText();
    case authorColumn:
        return program.getInformation().getProgrammer();
    default:
        return {};
    }
}

juce::Component* ProgramListView::refreshComponentForCell(int row, int columnId, bool selected,
                                                          juce::Component* existing)
{
    auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*>(existing);
    if (wrapper == nullptr)
    {
        // The table hands over `existing` for reuse or deletion, so a component of another type
        // must be deleted here. Null is fine for both the cast and the delete.
        delete existing;
        wrapper = new ProgramListItemComponentWrapper(*library);
    }
    wrapper->addMouseListenerOnce(this);

    auto& label = wrapper->getLabel();
    // Set on every refresh, since a reused wrapper may have stood for another row; rowOf() later
    // reads the row from here.
    wrapper->row = label.row = row;
    wrapper->selected = label.selected = selected;
    label.applySelectionColour();

    const auto* column = columnOf(columnId);
    wrapper->mode = column != nullptr ? column->mode : Mode::readOnly;
    label.setFont(ui::FontLibrary::getInstance()->getFont(column != nullptr ? column->fontName : ""));
    // An open editor keeps what the user is typing.
    if (! label.isBeingEdited())
        label.setText(getCellText(row, columnId), juce::dontSendNotification);
    // Name and author open their editor on a double click, never on a single one, which is left to
    // selecting and dragging. The last argument discards the typed text when the editor loses
    // focus.
    label.setEditable(false, wrapper->mode != Mode::readOnly, true);
    // Seven slots to a bank: row 6 is the last in the A colour, row 7 the first in the B colour.
    if (columnId == slotColumn)
        label.setColour(juce::Label::textColourId, juce::Colour(row < 7 ? aSlotColour : bSlotColour));
    // Text longer than its cell ends in an ellipsis rather than being squeezed or cut.
    label.setMinimumHorizontalScale(1.0f);
    // A new wrapper has no width until the table lays it out, so the label starts with its default
    // width and takes the real one on a later refresh.
    label.setSize(wrapper->getWidth() > 0 ? wrapper->getWidth() : ProgramListItemLabel::width, rowHeight);
    return wrapper;
}

// Gives -1 for a component that is not a cell wrapper. The mouse handlers pass that on, so
// listeners must expect a row of -1.
int ProgramListView::rowOf(juce::Component& item)
{
    auto* wrapper = dynamic_cast<ProgramListItemComponentWrapper*>(&item);
    return wrapper != nullptr ? wrapper->row : -1;
}

void ProgramListView::mouseDownOnItem(juce::Component& item, const juce::MouseEvent& event)
{
    // Read once before notifying, so all listeners get the same row even if one of them causes a
    // refresh that gives the wrapper another.
    const auto row = rowOf(item);
    notifyListeners([&](ui::ProgramListViewListener& l) { l.rowMouseDown(row, event); });
}

void ProgramListView::mouseUpOnItem(juce::Component& item, const juce::MouseEvent& event)
{
    const auto row = rowOf(item);
    notifyListeners([&](ui::ProgramListViewListener& l) { l.rowMouseUp(row, event); });
}

void ProgramListView::mouseDragOnItem(juce::Component& item, const juce::MouseEvent& event)
{
    const auto row = rowOf(item);
    notifyListeners([&](ui::ProgramListViewListener& l) { l.rowMouseDrag(row, event); });
}
} // namespace x30417_ui
