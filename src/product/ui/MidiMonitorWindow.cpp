/*
 * Shows the shared MIDI log as a list, with the selected message in full below it. The component
 * hands the log to the port driver as its tap when it is built and takes it away when it is
 * destroyed. In between, a timer calls refresh(), which collects what arrived and updates the
 * list. Rows are not copied: painting, selection and copying all read the log's entries by row
 * number through lineOf(). A single window at a time is held in openWindow.
 */
#include "product/ui/MidiMonitorWindow.h"

#include "platform/MidiPortNameSource.h"
#include "platform/midi/CZTRMidi.h"
#include "product/midi/MidiMessageKind.h"

namespace x30417_ui
{
namespace
{
std::unique_ptr<MidiMonitorWindow> openWindow;

const juce::Colour background(0xff1e1e1e);
const juce::Colour text(0xffe0e0e0);
} // namespace

midi::MidiTrafficLog& getMidiTrafficLog() { return midi::MidiTrafficLog::shared(); }

MidiMonitorComponent::MidiMonitorComponent()
{
    list.setRowHeight(18);
    list.setColour(juce::ListBox::backgroundColourId, background);
    list.setMultipleSelectionEnabled(false);
    detail.setMultiLine(true);
    detail.setReadOnly(true);
    detail.setFont(juce::Font(juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain));
    countLabel.setColour(juce::Label::textColourId, text);
    clearButton.onClick = [this]
    {
        // Clear also reads the port names again, so that ports connected since the window opened
        // get their names.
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
        // Releasing Pause catches up at once instead of waiting for the next timer tick.
        if (! pauseToggle.getToggleState())
            refresh();
    };
    copyButton.onClick = [this] { juce::SystemClipboard::copyTextToClipboard(getLogText()); };
    for (auto* child :
         std::initializer_list<juce::Component*>{&list, &detail, &clearButton, &pauseToggle, &copyButton, &countLabel})
        addAndMakeVisible(child);

    // The names come before the tap and the first refresh, since lineOf() needs them for the rows.
    readPortNames();
    setSize(860, 520);
    CZTRMidi::setTap(&getMidiTrafficLog());
    refresh();
    startTimerHz(10);
}

MidiMonitorComponent::~MidiMonitorComponent()
{
    // Stopped first, so that no refresh runs during the teardown.
    stopTimer();
    CZTRMidi::setTap(nullptr); // nothing is logged while no monitor is open
    list.setModel(nullptr);    // the list goes after this body: it must not ask us for rows then
}

void MidiMonitorComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff333333)); }

void MidiMonitorComponent::resized()
{
    // At the initial 860 by 520, the margin leaves 844 by 504. The button row and its gap take 32,
    // the detail and its gap 116, so the list gets 356 pixels, 19 whole rows of 18.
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
    if (pauseToggle.getToggleState())
        return;
    auto& log = getMidiTrafficLog();
    // Measured before collect() changes the row count. The list follows new messages only if its
    // end was in view or all rows fitted; a reader who scrolled up stays there.
    const auto wasAtEnd = list.getVerticalPosition() >= 1.0 || list.getNumRowsOnScreen() >= getNumRows();
    if (log.collect() == 0)
        return;
    // Row numbers can come to mean other messages once old entries drop out, so the selection is
    // not kept. Deselecting calls selectedRowsChanged() with -1, which empties the detail.
    list.deselectAllRows();
    list.updateContent();
    if (wasAtEnd)
        list.scrollToEnsureRowIsOnscreen(getNumRows() - 1);
    // In a full log the messages shift while the row count stays the same, so the rows are
    // repainted in any case.
    list.repaint();
    countLabel.setText(juce::String(getNumRows()) + " messages (the newest " +
                           juce::String(static_cast<int>(midi::MidiTrafficLog::capacity)) + " are kept)",
                       juce::dontSendNotification);
}

void MidiMonitorComponent::readPortNames()
{
    // Listing the ports is too slow for every row painted.
    const auto names = [](const MidiPortNameSource::PortNames& ports)
    {
        juce::StringArray result;
        // A port without a name still takes a place, as the index is the port number: with the
        // second of three unnamed, the third stays at 2.
        for (const auto& name : ports)
            result.add(name.value_or(juce::String()));
        return result;
    };
    inputNames = names(MidiPortNameSource::get().getInputPortNames());
    outputNames = names(MidiPortNameSource::get().getOutputPortNames());
}

int MidiMonitorComponent::getNumRows() { return static_cast<int>(getMidiTrafficLog().getEntries().size()); }

juce::String MidiMonitorComponent::lineOf(int row) const
{
    const auto& entries = getMidiTrafficLog().getEntries();
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return {};
    const auto& entry = entries[static_cast<size_t>(row)];
    // Sent messages carry an output port number, received ones an input port number. A port beyond
    // the names read gives an empty name, as StringArray returns an empty string for an index out
    // of range.
    const auto& names = entry.direction == CZTRMidiTap::Direction::sent ? outputNames : inputNames;
    return midi::describeMidiMessage(entry, x30417_midi::describeMessageKind(entry.bytes.data(), entry.bytes.size()),
                                     names[entry.port]);
}

void MidiMonitorComponent::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (selected)
        g.fillAll(juce::Colour(0xff3d5a80));
    g.setColour(text);
    g.setFont(juce::Font(juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain));
    // The list may ask for rows past the last message; lineOf() returns an empty string for those.
    g.drawText(lineOf(row), 6, 0, width - 12, height, juce::Justification::centredLeft, true);
}

void MidiMonitorComponent::selectedRowsChanged(int row)
{
    const auto& entries = getMidiTrafficLog().getEntries();
    if (row < 0 || row >= static_cast<int>(entries.size()))
    {
        detail.clear();
        return;
    }
    const auto& entry = entries[static_cast<size_t>(row)];
    detail.setText(lineOf(row) + "\n" + midi::hexLines(entry.bytes), false);
}

juce::String MidiMonitorComponent::getLogText() const
{
    juce::StringArray lines;
    // Takes every entry in the log, whatever is selected; an empty log gives an empty string.
    for (int row = 0; row < static_cast<int>(getMidiTrafficLog().getEntries().size()); ++row)
        lines.add(lineOf(row));
    return lines.joinIntoString("\n");
}

MidiMonitorWindow::MidiMonitorWindow()
    : juce::DocumentWindow("Debug Window", juce::Colour(0xff333333), juce::DocumentWindow::allButtons, true)
{
    setUsingNativeTitleBar(true);
    // The monitor is a member, so the window must not delete it.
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

// Not for use inside one of the window's own callbacks, which would return into a deleted object;
// close() is for that.
void MidiMonitorWindow::closeNow() { openWindow.reset(); }

MidiMonitorWindow* MidiMonitorWindow::getOpenWindow() { return openWindow.get(); }

void MidiMonitorWindow::close()
{
    // Deleted later: the close button's own call is still on the stack.
    if (auto* window = openWindow.release())
        juce::MessageManager::callAsync([window] { delete window; });
}
} // namespace x30417_ui
