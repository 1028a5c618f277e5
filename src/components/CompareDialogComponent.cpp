/*
 * Shows a finished comparison as a hand-painted table, with a summary label and three buttons as
 * child components. The constructor counts the differing slots, derives the dialog's size from the
 * number of rows and ties each button to a Result. Nothing is sent or taken here: the choice only
 * ends the dialog, and acting on it is left to whoever showed it. The constructor and paint() work
 * from the same layout constants, so the table and the buttons below it stay aligned.
 */
#include "components/CompareDialogComponent.h"

#include "components/DialogSupport.h"
#include "platform/CZTRResource.h"
#include "ui/FontLibrary.h"

#include <tuple>

namespace
{
constexpr int margin = 16;
constexpr int summaryHeight = 24;
constexpr int rowHeight = 20;
constexpr int tableTop = margin + summaryHeight + 8;
constexpr int columnWidths[] = {100, 180, 180, 260}; // names of 16 characters fit // the slot column holds "スロット"
constexpr int tableWidth = columnWidths[0] + columnWidths[1] + columnWidths[2] + columnWidths[3];
constexpr int buttonHeight = 24;

const juce::Colour background(0xff333333);
const juce::Colour differingText(0xffffffff);
const juce::Colour equalText(0xff707070);
const juce::Colour headerText(0xffa0a0a0);
const juce::Colour gridLine(0xff4a4a4a);
} // namespace

CompareDialogComponent::CompareDialogComponent(std::vector<x30417_data::SlotComparison> comparison)
    : rows(std::move(comparison)), textFont(ui::FontLibrary::getInstance()->getFont("DialogText"))
{
    // Counts from rows, since the comparison parameter has been moved from by now.
    const auto differing = static_cast<int>(x30417_data::getDifferingSlots(rows).size());

    styleDialogLabel(summaryLabel);
    summaryLabel.setFont(textFont);
    summaryLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    summaryLabel.setText(differing == 0
                             ? getLocalizedString("CompareSummaryEqual")
                             : getLocalizedString("CompareSummaryDifferent").replace("%1", juce::String(differing)),
                         juce::dontSendNotification);
    summaryLabel.setBounds(margin, margin, tableWidth, summaryHeight);
    addAndMakeVisible(summaryLabel);

    // The extra row is the header. With 14 rows this is 48 + 20 * 15 + 16 = 364, and the dialog
    // becomes 404 high. The dialog does not scroll, so each further row adds 20 pixels.
    const int buttonsTop = tableTop + rowHeight * (static_cast<int>(rows.size()) + 1) + 16;
    const int right = margin + tableWidth;
    // Fixed widths that hold the texts of both languages, right to left.
    const std::tuple<juce::TextButton*, const char*, int> buttons[] = {{&closeButton, "CommonClose", 72},
                                                                       {&sendChangedButton, "CompareSendChanged", 136},
                                                                       {&takeButton, "CompareTakeFromInstrument", 160}};
    // x walks left from the table's right edge at 736: Close starts at 664, the send button at 520
    // and the take button at 352, with 8 pixels between neighbours.
    int x = right;
    for (const auto& [button, key, width] : buttons)
    {
        styleDialogButton(*button);
        button->setButtonText(getLocalizedString(key));
        x -= width;
        button->setBounds(x, buttonsTop, width, buttonHeight);
        x -= 8;
        addAndMakeVisible(button);
    }
    // With no differing slot, Close is the only button left to press.
    sendChangedButton.setEnabled(differing > 0);
    takeButton.setEnabled(differing > 0);
    closeButton.onClick = [this] { closeDialog(*this, close); };
    sendChangedButton.onClick = [this] { closeDialog(*this, sendChanged); };
    takeButton.onClick = [this] { closeDialog(*this, takeFromInstrument); };

    // Runs after all children have been added; one added later would miss the look here.
    for (auto* child : getChildren())
        child->setLookAndFeel(&lookAndFeel);
    setSize(tableWidth + 2 * margin, buttonsTop + buttonHeight + margin);
}

CompareDialogComponent::~CompareDialogComponent()
{
    // lookAndFeel is the last member and is destroyed first, so the children drop it now, while
    // they are all still attached.
    for (auto* child : getChildren())
        child->setLookAndFeel(nullptr);
}

juce::String CompareDialogComponent::describeDifferences(const juce::StringArray& differences)
{
    juce::StringArray words;
    for (const auto& word : differences)
    {
        // Spaces are taken out to form the key: a word "Amp Level" would look up
        // "CompareDifference_AmpLevel". When the lookup gives an empty text, the word itself is
        // shown.
        const auto text = getLocalizedString("CompareDifference_" + word.removeCharacters(" "));
        words.add(text.isNotEmpty() ? text : word);
    }
    return x30417_data::joinProgramDifferences(words);
}

void CompareDialogComponent::paintRow(juce::Graphics& g, int top, const juce::String& slot, const juce::String& library,
                                      const juce::String& instrument, const juce::String& differences,
                                      juce::Colour colour) const
{
    g.setColour(colour);
    // Same order as columnWidths, which the loop indexes in step. The columns start at x 16, 116,
    // 296 and 476, and each text is inset by 4 pixels on both sides; one that is too long ends in
    // an ellipsis.
    const juce::String* texts[] = {&slot, &library, &instrument, &differences};
    int x = margin;
    for (size_t column = 0; column < 4; ++column)
    {
        g.drawText(*texts[column], x + 4, top, columnWidths[column] - 8, rowHeight, juce::Justification::centredLeft,
                   true);
        x += columnWidths[column];
    }
}

void CompareDialogComponent::paint(juce::Graphics& g)
{
    g.fillAll(background);
    g.setFont(textFont);
    paintRow(g, tableTop, getLocalizedString("CompareColumnSlot"), getLocalizedString("CompareColumnLibrary"),
             getLocalizedString("CompareColumnInstrument"), getLocalizedString("CompareColumnDifferences"), headerText);
    g.setColour(gridLine);
    // The line takes the last pixel row of the header, y 67, so the first slot row can start right
    // below it at 68.
    g.fillRect(margin, tableTop + rowHeight - 1, tableWidth, 1);

    int top = tableTop + rowHeight;
    for (const auto& row : rows)
    {
        paintRow(g, top, x30417_data::getSlotLabel(row.slot), row.leftName, row.rightName,
                 describeDifferences(row.differences), row.differs() ? differingText : equalText);
        top += rowHeight;
    }
}
