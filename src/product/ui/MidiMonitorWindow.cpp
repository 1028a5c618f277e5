/*
 * Shows the MIDI traffic as a table, with the selected message in full below it and the whole log
 * available as text. While the component lives, a tap feeds the shared traffic log; refresh()
 * collects what has arrived and updates the list, unless paused. Table rows are plain indices into
 * that log, so the painting, detail and copying code looks the entry up each time. One window is
 * held at file scope, and its close button deletes it only after the call has returned.
 */
#include "product/ui/MidiMonitorWindow.h"

#include "platform/CZTRResource.h"
#include "platform/MidiPortNameSource.h"
#include "platform/midi/CZTRMidi.h"
#include "product/midi/MidiMessageKind.h"

namespace x30417_ui
{
namespace
{
// Null while no monitor is open; open(), close() and closeNow() are what change it.
std::unique_ptr<MidiMonitorWindow> openWindow;

const juce::Colour background(0xff1e1e1e);
const juce::Colour text(0xffe0e0e0);

juce::Font rowFont() { return juce::Font(juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain); }

/** A text of the extension tables, or the English one where the table has none. */
juce::String textOr(const char* key, const char* english)
{
    const auto found = getLocalizedString(key);
    return found.isNotEmpty() ? found : juce::String(english);
}
} // namespace

midi::MidiTrafficLog& getMidiTrafficLog() { return midi::MidiTrafficLog::shared(); }

MidiMonitorComponent::MidiMonitorComponent()
{
    list.setRowHeight(18);
    list.setColour(juce::ListBox::backgroundColourId, background);
    list.setMultipleSelectionEnabled(false);
    addColumns();
    clearButton.setButtonText(textOr("MidiMonitorClear", "Clear"));
    pauseToggle.setButtonText(textOr("MidiMonitorPause", "Pause"));
    copyButton.setButtonText(textOr("MidiMonitorCopyAsText", "Copy as text"));
    detail.setMultiLine(true);
    detail.setReadOnly(true);
    detail.setFont(rowFont());
    countLabel.setColour(juce::Label::textColourId, text);
    clearButton.onClick = [this]
    {
        // Clearing is also the moment when ports connected since the last reading get their names.
        readPortNames();
        getMidiTrafficLog().clear();
        list.deselectAllRows();
        detail.clear();
        list.updateContent();
        list.repaint();
    };
    pauseToggle.setColour(juce::ToggleButton::textColourId, text);
    pauseToggle.onClick = [this]
    {
        // Only switching the pause off acts: what has gathered in the meantime is shown at once.
        if (! pauseToggle.getToggleState())
            refresh();
    };
    copyButton.onClick = [this] { juce::SystemClipboard::copyTextToClipboard(getLogText()); };
    for (auto* child :
         std::initializer_list<juce::Component*>{&list, &detail, &clearButton, &pauseToggle, &copyButton, &countLabel})
        addAndMakeVisible(child);

    // Read before the first refresh, so that the first rows painted have port names.
    readPortNames();
    showCount();
    setSize(860, 520);
    // The tap is set once the controls are ready, and the refresh after it picks up what the log
    // already holds.
    CZTRMidi::setTap(&getMidiTrafficLog());
    refresh();
    startTimerHz(10);
}

MidiMonitorComponent::~MidiMonitorComponent()
{
    // Stopped first, so that no tick arrives while the rest is taken apart.
    stopTimer();
    CZTRMidi::setTap(nullptr); // nothing is logged while no monitor is open
    list.setModel(nullptr);    // the list goes after this body: it must not ask us for rows then
}

void MidiMonitorComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff333333)); }

void MidiMonitorComponent::resized()
{
    // At the initial 860 by 520 the list gets 844 by 356: 504 pixels remain inside the margin,
    // less 26 + 6 for the buttons and 110 + 6 for the detail. The count label takes the 558 pixels
    // left over in the button row.
    auto area = getLocalBounds().reduced(8);
    auto buttons = area.removeFromTop(26);
    clearButton.setBounds(buttons.removeFromLeft(80));
    buttons.removeFromLeft(8);
    pauseToggle.setBounds(buttons.removeFromLeft(80));
    buttons.removeFromLeft(8);
    copyButton.setBounds(buttons.removeFromLeft(110));
    countLabel.setBounds(buttons);
    area.removeFromTop(6);
    detail.setBounds(area.removeFromBottom(110));
    area.removeFromBottom(6);
    list.setBounds(area);
}

void MidiMonitorComponent::refresh()
{
    // Nothing is collected while paused, so the rows, the selection and the detail stay put for
    // reading.
    if (pauseToggle.getToggleState())
        return;
    auto& log = getMidiTrafficLog();
    // Measured before collecting, because new rows change it. The second test covers a list whose
    // rows all fit: its vertical position is 0 although its end is in view.
    const auto wasAtEnd = list.getVerticalPosition() >= 1.0 || list.getNumRowsOnScreen() >= getNumRows();
    if (log.collect() == 0)
        return;
    // Only the newest messages are kept, so the same row number may now mean another message.
    // Dropping the selection also empties the detail, through selectedRowsChanged().
    list.deselectAllRows();
    list.updateContent();
    // A list scrolled up to older messages is left where it is.
    if (wasAtEnd)
        list.scrollToEnsureRowIsOnscreen(getNumRows() - 1);
    list.repaint();
    showCount();
}

void MidiMonitorComponent::showCount()
{
    // The markers are replaced by name, so a translation may put the two numbers in either order.
    countLabel.setText(textOr("MidiMonitorCount", "%1 messages (the newest %2 are kept)")
                           .replace("%1", juce::String(getNumRows()))
                           .replace("%2", juce::String(static_cast<int>(midi::MidiTrafficLog::capacity))),
                       juce::dontSendNotification);
}

void MidiMonitorComponent::addColumns()
{
    auto& header = list.getHeader();
    header.setColour(juce::TableHeaderComponent::backgroundColourId, juce::Colour(0xff2a2a2a));
    header.setColour(juce::TableHeaderComponent::textColourId, text);
    header.setColour(juce::TableHeaderComponent::outlineColourId, juce::Colour(0xff444444));
    const auto font = rowFont();
    // The 14 pixels cover the 8 that paintCell() keeps free at the sides and leave 6 to spare.
    const auto widthOf = [&font](const juce::String& sample) { return font.getStringWidth(sample) + 14; };
    // The kind column is as wide as its widest text in the interface's language.
    int kindWidth = 120;
    for (const auto& kind : x30417_midi::allMessageKindTexts())
        kindWidth = std::max(kindWidth, widthOf(kind));
    constexpr int columnFlags = juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable;
    // The last numbers are the least width and, as -1, no greatest width.
    header.addColumn(textOr("MidiMonitorColumnTime", "Time"), timeColumn, widthOf("00:00:00.000"), 40, -1, columnFlags);
    header.addColumn(textOr("MidiMonitorColumnDirection", "Way"), directionColumn, widthOf("OUT") + 8, 30, -1,
                     columnFlags);
    header.addColumn(textOr("MidiMonitorColumnPort", "Port"), portColumn, 170, 40, -1, columnFlags);
    header.addColumn(textOr("MidiMonitorColumnLength", "Length"), lengthColumn, widthOf("  999 bytes"), 40, -1,
                     columnFlags);
    header.addColumn(textOr("MidiMonitorColumnBytes", "Bytes"), bytesColumn, 250, 40, -1, columnFlags);
    header.addColumn(textOr("MidiMonitorColumnKind", "Message"), kindColumn, kindWidth, 40, -1, columnFlags);
    // Without the header's menu no column can be hidden from it.
    header.setPopupMenuActive(false);
}

void MidiMonitorComponent::readPortNames()
{
    // Listing the ports is too slow for every row painted.
    const auto names = [](const MidiPortNameSource::PortNames& ports)
    {
        juce::StringArray result;
        // A port without a name still gets an empty entry; skipping it would shift the names of
        // all ports after it, since portNameOf() looks them up by index.
        for (const auto& name : ports)
            result.add(name.value_or(juce::String()));
        return result;
    };
    inputNames = names(MidiPortNameSource::get().getInputPortNames());
    outputNames = names(MidiPortNameSource::get().getOutputPortNames());
}

// Counts the collected entries directly, so the list needs updateContent() after each collect() or
// clear().
int MidiMonitorComponent::getNumRows() { return static_cast<int>(getMidiTrafficLog().getEntries().size()); }

// With three entries, rows 0 to 2 are found, and -1 or 3 give nullptr. The pointer leads into the
// log itself, so use it at once and do not keep it across a collect() or clear().
const midi::MidiTrafficLog::Entry* MidiMonitorComponent::entryAt(int row) const
{
    const auto& entries = getMidiTrafficLog().getEntries();
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return nullptr;
    return &entries[static_cast<size_t>(row)];
}

juce::String MidiMonitorComponent::portNameOf(const midi::MidiTrafficLog::Entry& entry) const
{
    const auto& names = entry.direction == CZTRMidiTap::Direction::sent ? outputNames : inputNames;
    return names[entry.port]; // empty for a port that came after the names were read
}

// The one text form of a message, shared by the detail box and the copied log, so both read alike.
juce::String MidiMonitorComponent::lineOf(int row) const
{
    const auto* entry = entryAt(row);
    if (entry == nullptr)
        return {};
    return midi::describeMidiMessage(*entry, x30417_midi::describeMessageKind(entry->bytes.data(), entry->bytes.size()),
                                     portNameOf(*entry));
}

void MidiMonitorComponent::paintRowBackground(juce::Graphics& g, int, int, int, bool selected)
{
    if (selected)
        g.fillAll(juce::Colour(0xff3d5a80));
}

void MidiMonitorComponent::paintCell(juce::Graphics& g, int row, int column, int width, int height, bool)
{
    const auto* entry = entryAt(row);
    // The table may still ask for a row that the log no longer has, for instance just after
    // clearing.
    if (entry == nullptr)
        return;
    const auto columns = midi::columnsOfMidiMessage(*entry, portNameOf(*entry));
    juce::String cell;
    switch (column)
    {
    case timeColumn:
        cell = columns.time;
        break;
    case directionColumn:
        // Where the column text has no direction the cell stays empty; otherwise the localized
        // word replaces it.
        if (columns.direction.isNotEmpty())
            cell = entry->direction == CZTRMidiTap::Direction::sent ? textOr("MidiMonitorOut", "OUT")
                                                                    : textOr("MidiMonitorIn", "IN");
        break;
    case portColumn:
        cell = columns.port;
        break;
    case lengthColumn:
        // The padding that lines up the copied text is dropped, since this cell is aligned to the
        // right when drawn.
        cell = columns.length.trim();
        break;
    case bytesColumn:
        cell = columns.bytes;
        break;
    case kindColumn:
        cell = x30417_midi::describeMessageKind(entry->bytes.data(), entry->bytes.size(),
                                                x30417_midi::KindText::interface);
        break;
    default:
        break;
    }
    g.setColour(text);
    g.setFont(rowFont());
    // A cell 100 pixels wide gives the text 92, 4 free on each side; longer text ends in an
    // ellipsis.
    g.drawText(cell, 4, 0, width - 8, height,
               column == lengthColumn ? juce::Justification::centredRight : juce::Justification::centredLeft, true);
}

void MidiMonitorComponent::selectedRowsChanged(int row)
{
    const auto& entries = getMidiTrafficLog().getEntries();
    // Deselecting arrives here as row -1 and empties the box.
    if (row < 0 || row >= static_cast<int>(entries.size()))
    {
        detail.clear();
        return;
    }
    const auto& entry = entries[static_cast<size_t>(row)];
    // The line as copied, in English, with the kind in the interface's language beside it.
    const auto kind =
        x30417_midi::describeMessageKind(entry.bytes.data(), entry.bytes.size(), x30417_midi::KindText::interface);
    const auto english = x30417_midi::describeMessageKind(entry.bytes.data(), entry.bytes.size());
    // The localized kind is added only where it differs, so an English interface does not show the
    // same words twice. The bytes follow on lines of their own, and the final false keeps the
    // editor from announcing a change.
    detail.setText(lineOf(row) + (kind != english ? "  (" + kind + ")" : juce::String()) + "\n" +
                       midi::hexLines(entry.bytes),
                   false);
}

juce::String MidiMonitorComponent::getLogText() const
{
    juce::StringArray lines;
    // Covers every collected entry, not just the visible or selected ones; messages that arrived
    // during a pause are absent until it ends.
    for (int row = 0; row < static_cast<int>(getMidiTrafficLog().getEntries().size()); ++row)
        lines.add(lineOf(row));
    return lines.joinIntoString("\n");
}

MidiMonitorWindow::MidiMonitorWindow()
    : juce::DocumentWindow(textOr("DebugWindowTitle", "Debug Window"), juce::Colour(0xff333333),
                           juce::DocumentWindow::allButtons, true)
{
    setUsingNativeTitleBar(true);
    // The monitor is a member of this window, so the base class must not take ownership and delete
    // it.
    setContentNonOwned(&monitor, true);
    setResizable(true, false);
    centreWithSize(getWidth(), getHeight());
    setVisible(true);
}

void MidiMonitorWindow::closeButtonPressed() { close(); }

void MidiMonitorWindow::open()
{
    if (openWindow == nullptr)
        openWindow = std::make_unique<MidiMonitorWindow>();
    openWindow->toFront(true);
}

// Deletes at once, so it must not be called from within one of the window's own callbacks; close()
// is for those.
void MidiMonitorWindow::closeNow() { openWindow.reset(); }

MidiMonitorWindow* MidiMonitorWindow::getOpenWindow() { return openWindow.get(); }

// Releasing the pointer first makes getOpenWindow() report no window from here on, although the
// object lives until the posted call runs. A second close() then finds nothing to delete.
void MidiMonitorWindow::close()
{
    // Deleted later: the close button's own call is still on the stack.
    if (auto* window = openWindow.release())
        juce::MessageManager::callAsync([window] { delete window; });
}
} // namespace x30417_ui
