/*
 * Keeps a coloured dot and a line of text in step with the device manager. Every notification
 * leads to refresh(), which works out the state afresh from the manager and the scan flag, so no
 * event has to carry details or arrive in a certain order. paint() only draws the stored state and
 * text.
 */
#include "components/ConnectionStatusLine.h"

#include "platform/CZTRResource.h"
#include "ui/FontLibrary.h"

ConnectionStatusLine::ConnectionStatusLine()
{
    setName("Connection Status");
    midi::MidiDeviceManager::getInstance()->addListener(this);
    ui::ModalDialogState::getInstance()->addListener(this);
    refresh();
}

ConnectionStatusLine::~ConnectionStatusLine()
{
    // Asks for the existing instances only, so that destroying the line at shutdown doesn't create
    // either singleton again.
    if (auto* dialogs = ui::ModalDialogState::getInstanceWithoutCreating())
        dialogs->removeListener(this);
    if (auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating())
        devices->removeListener(this);
}

juce::String ConnectionStatusLine::textFor(State state, const juce::String& inputPort, const juce::String& outputPort)
{
    switch (state)
    {
    case State::searching:
        return getLocalizedString("ConnectionStatusSearching");
    case State::connected:
    {
        // One name is enough when both ports are called the same or there is no input: "A" and "A"
        // give "A", while "A" and "B" give "A / B".
        const auto ports = inputPort == outputPort || inputPort.isEmpty() ? outputPort : inputPort + " / " + outputPort;
        return getLocalizedString("ConnectionStatusConnected").replace("%1", ports);
    }
    case State::disconnected:
        return getLocalizedString("ConnectionStatusDisconnected");
    case State::notConnected:
        break;
    }
    return getLocalizedString("ConnectionStatusNotConnected");
}

void ConnectionStatusLine::refresh()
{
    const auto& devices = *midi::MidiDeviceManager::getInstance();
    // The order matters: a running search wins over whatever the ports say, and whether the
    // instrument is listed counts only once ports are open.
    if (! midi::scanIdle)
        state = State::searching;
    else if (! devices.arePortsOpen())
        state = State::notConnected;
    else if (! devices.isInstrumentListed())
        state = State::disconnected;
    else
        state = State::connected;
    const auto newText = textFor(state, devices.getOpenInputPortName(), devices.getOpenOutputPortName());
    if (newText == text)
        return;
    text = newText;
    setTooltip(text); // the whole text where the line is too narrow for it
    repaint();
}

void ConnectionStatusLine::modalDialogStateChanged()
{
    // The state also changes when a dialog opens; only the change that leaves none showing is of
    // interest.
    if (! ui::ModalDialogState::getInstance()->isShowing())
        refresh();
}

void ConnectionStatusLine::paint(juce::Graphics& g)
{
    // Green while connected, grey while searching, amber otherwise.
    const auto mark = state == State::connected   ? juce::Colour(0xff3fbf5f)
                      : state == State::searching ? juce::Colour(0xff808080)
                                                  : juce::Colour(0xffd08a2a);
    const auto height = static_cast<float>(getHeight());
    g.setColour(mark);
    g.fillEllipse(4.0f, height / 2.0f - 3.5f, 7.0f, 7.0f);
    g.setColour(juce::Colour(0xffc8c8c8));
    g.setFont(ui::FontLibrary::getInstance()->getFont("ConnectionStatus"));
    // The scale of 1.0 forbids squeezing the letters, so a long text is cut short instead.
    g.drawFittedText(text, 16, 0, getWidth() - 18, getHeight(), juce::Justification::centredLeft, 1, 1.0f);
}
