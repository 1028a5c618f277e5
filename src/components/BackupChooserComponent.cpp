/*
 * Shows a list of backup files and lets the user settle on one. The component is its own list
 * model, so a row number is directly an index into the backups, in the order the caller passed
 * them. The list's selection is the only record of the choice: getChosenBackup() reads it, and the
 * Open button is enabled from it. Return and double-click go through that button, so there is one
 * way to end with 1.
 */
#include "components/BackupChooserComponent.h"

#include "platform/CZTRResource.h"
#include "product/file/LibraryBackups.h"

namespace
{
constexpr int margin = 8;
constexpr int buttonHeight = 26;
constexpr int rowHeight = 22;
} // namespace

BackupChooserComponent::BackupChooserComponent(juce::Array<juce::File> newestFirst)
    : backups(std::move(newestFirst)), openButton(TRANS("Open")), cancelButton(TRANS("Cancel"))
{
    list.setModel(this);
    list.setRowHeight(rowHeight);
    list.setColour(juce::ListBox::backgroundColourId, juce::Colours::white);
    list.setColour(juce::ListBox::outlineColourId, juce::Colour(0xff808080));
    list.setOutlineThickness(1);
    addAndMakeVisible(list);

    emptyLabel.setText(getLocalizedString("BackupNoneYet"), juce::dontSendNotification);
    emptyLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    emptyLabel.setJustificationType(juce::Justification::centred);
    addChildComponent(emptyLabel);
    // Added after the list, the label lies over it, and it shows only when there are no rows.
    emptyLabel.setVisible(backups.isEmpty());

    for (auto* button : {&openButton, &cancelButton})
    {
        styleDialogButton(*button);
        addAndMakeVisible(button);
    }
    openButton.onClick = [this]
    {
        if (getChosenBackup() != juce::File())
            closeDialog(*this, 1);
    };
    cancelButton.onClick = [this] { closeDialog(*this, 0); };

    if (! backups.isEmpty())
        list.selectRow(0);
    // Called directly because an empty list selects nothing and would leave Open enabled.
    selectedRowsChanged(list.getSelectedRow());
    setSize(420, 360);
}

// The list keeps a plain pointer to its model, so it is detached while this object is still whole.
BackupChooserComponent::~BackupChooserComponent() { list.setModel(nullptr); }

juce::File BackupChooserComponent::getChosenBackup() const
{
    const auto row = list.getSelectedRow();
    // No selection is row -1, which gives an empty File; with three backups, rows 0 to 2 give a
    // file.
    return juce::isPositiveAndBelow(row, backups.size()) ? backups[row] : juce::File();
}

void BackupChooserComponent::paint(juce::Graphics& g) { g.fillAll(findColour(juce::AlertWindow::backgroundColourId)); }

void BackupChooserComponent::resized()
{
    auto area = getLocalBounds().reduced(margin);
    auto buttons = area.removeFromBottom(buttonHeight);
    area.removeFromBottom(margin);
    list.setBounds(area);
    emptyLabel.setBounds(area.reduced(12));

    // The width is fitted to the text first, since the next line reads it and adds 16.
    openButton.changeWidthToFitText(buttonHeight);
    openButton.setBounds(buttons.removeFromRight(openButton.getWidth() + 16));
    buttons.removeFromRight(12);
    cancelButton.changeWidthToFitText(buttonHeight);
    cancelButton.setBounds(buttons.removeFromRight(cancelButton.getWidth() + 16));
}

void BackupChooserComponent::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A list box may ask to paint rows past the last one to fill its area.
    if (! juce::isPositiveAndBelow(row, backups.size()))
        return;
    // The colours of the file browser's rows, so the two choosers look alike.
    if (selected)
        g.fillAll(findColour(juce::DirectoryContentsDisplayComponent::highlightColourId));
    g.setColour(findColour(selected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                    : juce::DirectoryContentsDisplayComponent::textColourId));
    g.setFont(static_cast<float>(height) * 0.7f);
    g.drawText(x30417_file::LibraryBackups::describe(backups[row]), 8, 0, width - 16, height,
               juce::Justification::centredLeft, true);
}

void BackupChooserComponent::selectedRowsChanged(int) { openButton.setEnabled(getChosenBackup() != juce::File()); }

// The row can be ignored because the click has already selected it. triggerClick() posts the
// click, so the dialog closes after the list has handled the event, and a disabled Open does
// nothing.
void BackupChooserComponent::listBoxItemDoubleClicked(int, const juce::MouseEvent&) { openButton.triggerClick(); }

void BackupChooserComponent::returnKeyPressed(int) { openButton.triggerClick(); }
