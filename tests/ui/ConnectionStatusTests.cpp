/*
 * Checks that the connection status line follows the search command, the opening of ports and the
 * loss of the instrument, and that its wording suits the ports and the language. The fixture joins
 * a virtual instrument with scripted prompts and a started librarian. One long test walks a single
 * line through these states in order, each step starting from the ports the previous one left; a
 * separate test calls the text function directly.
 */
#include "ScriptedPrompts.h"
#include "StartedLibrarian.h"
#include "VirtualInstrumentServices.h"
#include "components/ConnectionStatusLine.h"
#include "product/menu/ApplicationMenuManager.h"
#include "ui/ModalDialogState.h"

namespace
{
class ConnectionStatus : public ::testing::Test, protected pellix_test::VirtualInstrumentServices
{
protected:
    // The base class and prompts are built before librarian, so both are ready when
    // services(prompts) runs.
    ConnectionStatus() : librarian(services(prompts)) {}

    static void search()
    {
        // The false makes the command run before the call returns. A failed ASSERT leaves only
        // this function, and the test goes on.
        ASSERT_TRUE(x30417_menu::ApplicationMenuManager::getInstance()->getCommandManager().invokeDirectly(
            x30417_menu::midiSearchForInstrument, false));
    }

    pellix_test::ScriptedPrompts prompts;
    pellix_test::StartedLibrarian librarian;
};
} // namespace

TEST_F(ConnectionStatus, TheLineFollowsTheSearchThePortsAndAnUnpluggedInstrument)
{
    auto& devices = *midi::MidiDeviceManager::getInstance();
    ConnectionStatusLine line;
    EXPECT_EQ(line.getText(), "Not connected: Send/Recv. > Search");

    // Automatic: the search runs, and its end leaves the ports to be opened.
    search();
    EXPECT_EQ(line.getText(), "Searching for the Pellix T9...");
    const auto deadline = juce::Time::getMillisecondCounter() + 5000;
    // The automatic search ends through messages, so the loop keeps dispatching them for at most 5
    // seconds.
    while (! midi::scanIdle && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    ASSERT_TRUE(midi::scanIdle) << "the search did not end";
    EXPECT_TRUE(devices.isDeviceFound());
    ASSERT_TRUE(devices.openPorts());
    EXPECT_EQ(line.getText(), "Connected: Pellix T9 (virtual)");

    // Unplugged: the ports stay open, and the line says so once a dialog has closed.
    service.removeDevice(instrument);
    // Switching the state on and off stands for a dialog that opened and closed.
    ui::ModalDialogState::getInstance()->setShowing(true);
    ui::ModalDialogState::getInstance()->setShowing(false);
    pellix_test::drainMessageQueue();
    EXPECT_EQ(line.getText(), "Disconnected: Send/Recv. > Search");

    // Manual ports by name: the search opens them again, or finds them gone.
    chooseInstrumentPorts();
    // The instrument is still removed, so this search must leave the ports closed. With ports
    // chosen by name the outcome is expected as soon as the command returns, without a wait.
    search();
    EXPECT_FALSE(devices.arePortsOpen());
    EXPECT_EQ(line.getText(), "Not connected: Send/Recv. > Search");
    service.addDevice(instrument);
    search();
    EXPECT_TRUE(devices.arePortsOpen());
    EXPECT_EQ(devices.getOpenOutputPortName(), "Pellix T9 (virtual)");
    EXPECT_EQ(line.getText(), "Connected: Pellix T9 (virtual)");
}

TEST(ConnectionStatusText, NamesThePortsInUseOnceWhenBothAreOne)
{
    // The table belongs to a shared instance, so each load changes the language of the texts made
    // after it.
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::English);
    using State = ConnectionStatusLine::State;
    EXPECT_EQ(ConnectionStatusLine::textFor(State::connected, "USB MIDI 1", "USB MIDI 1"), "Connected: USB MIDI 1");
    EXPECT_EQ(ConnectionStatusLine::textFor(State::connected, "In 2", "Out 3"), "Connected: In 2 / Out 3");
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::Japanese);
    EXPECT_EQ(ConnectionStatusLine::textFor(State::connected, "In 2", "Out 3"),
              juce::String::fromUTF8("接続中: In 2 / Out 3"));
    EXPECT_EQ(ConnectionStatusLine::textFor(State::notConnected, {}, {}),
              juce::String::fromUTF8("未接続: 送受信 > Pellix T9 を検索"));
}
