/*
 * Drives the MIDI monitor window against a virtual instrument and checks its list, detail text,
 * pause and clear controls and its Japanese texts. Traffic comes from the receive commands or is
 * written straight into the global traffic log; refresh then takes it from there into the rows
 * that the tests read. Window and log outlive a test object, so the fixture empties the log before
 * a test and closes the window after it.
 */
#include "ScriptedPrompts.h"
#include "StartedLibrarian.h"
#include "VirtualInstrumentServices.h"
#include "midi/MidiDeviceManager.h"
#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/midi/MidiCommands.h"
#include "product/midi/MidiMessageKind.h"
#include "product/midi/VirtualPellixT9.h"
#include "product/ui/DefaultLookAndFeel.h"
#include "product/ui/LibrarianStartup.h"
#include "product/ui/MidiMonitorWindow.h"
#include "ui/SelectedProgramStatus.h"

#include <cstdlib>
#include <thread>

namespace
{
/** The started librarian with its fonts, a virtual instrument on named ports
    and transfers run headless. */
class MidiMonitor : public ::testing::Test, protected pellix_test::VirtualInstrumentServices
{
protected:
    MidiMonitor() : librarian(services(prompts), CZTRResource::Table::English, &interfaceSteps)
    {
        chooseInstrumentPorts();
        // Drops what start-up, the port choice or an earlier test logged, so that rows counted
        // later stem from the test itself.
        x30417_ui::getMidiTrafficLog().clear();
    }
    ~MidiMonitor() override
    {
        // The destructor's body runs before the members go, so the window closes while the
        // librarian and the look and feel still exist.
        x30417_ui::MidiMonitorWindow::closeNow();
        // JUCE must no longer refer to lookAndFeel as the default by the time that member is
        // destroyed.
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    // The order of these members matters: the librarian is given the prompts and the interface
    // steps, and the steps the look and feel, so each is built before its user and destroyed after
    // it.
    pellix_test::ScriptedPrompts prompts;
    x30417_ui::DefaultLookAndFeel lookAndFeel;
    x30417_ui::InterfaceStartupSteps interfaceSteps{lookAndFeel};
    pellix_test::StartedLibrarian librarian;
};
} // namespace

TEST_F(MidiMonitor, ShowsAReceiveMessageByMessage)
{
    x30417_ui::MidiMonitorWindow::open();
    auto* window = x30417_ui::MidiMonitorWindow::getOpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getName(), "Debug Window");
    auto& monitor = window->getMonitor();

    x30417_midi::receiveLibraryCommand();
    monitor.refresh();
    const auto text = monitor.getLogText();
    EXPECT_TRUE(text.contains("OUT  Pellix T9 (virtual)")) << text;
    EXPECT_TRUE(text.contains("identity reply")) << text;
    for (const auto* kind :
         {"program dump request A1", "program dump A1", "program dump request B7", "program dump B7"})
        EXPECT_TRUE(text.contains(kind)) << kind;
    // Fourteen slots, A1 to B7, with a request and a dump each make 28 rows; the identity exchange
    // brings the rest.
    EXPECT_GE(monitor.getList().getModel()->getNumRows(), 30);

    // The selected message unfolds in full below the list.
    const auto rows = monitor.getList().getModel()->getNumRows();
    monitor.getList().selectRow(rows - 1);
    EXPECT_TRUE(monitor.getDetail().getText().contains("\nF0 42")) << monitor.getDetail().getText();

    if (const auto* folder = std::getenv("PELLIX_SCREENSHOT_DIR"))
    {
        juce::FileOutputStream out(juce::File(folder).getChildFile("midi-monitor.png"));
        // JUCE opens an existing file for appending, so without the rewind and the cut an older
        // picture would stay in front of the new one.
        out.setPosition(0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream(window->createComponentSnapshot(window->getLocalBounds()), out);
    }

    // Paused, nothing new is taken; resumed, it is.
    monitor.getPauseToggle().setToggleState(true, juce::sendNotificationSync);
    // The transfer itself still runs during the pause; just the list must stand still.
    x30417_midi::receiveLibraryCommand();
    monitor.refresh();
    EXPECT_EQ(monitor.getList().getModel()->getNumRows(), rows);
    // No listener hears of this change, so the refresh below has to look at the toggle itself.
    monitor.getPauseToggle().setToggleState(false, juce::dontSendNotification);
    monitor.refresh();
    EXPECT_GT(monitor.getList().getModel()->getNumRows(), rows);

    monitor.getClearButton().triggerClick();
    // triggerClick posts the click as a message, so nothing is cleared until the queue has run.
    pellix_test::drainMessageQueue();
    EXPECT_EQ(monitor.getList().getModel()->getNumRows(), 0);
}

TEST_F(MidiMonitor, AFloodKeepsTheWindowBounded)
{
    x30417_ui::MidiMonitorWindow::open();
    auto& monitor = x30417_ui::MidiMonitorWindow::getOpenWindow()->getMonitor();
    std::thread flood(
        []
        {
            const std::uint8_t clock[] = {0xF8};
            for (int i = 0; i < 100000; ++i)
                x30417_ui::getMidiTrafficLog().midiMessage(CZTRMidiTap::Direction::received, 0, clock, 1);
        });
    for (int tick = 0; tick < 20; ++tick)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20); // the window's timer takes what came
    // The writer must be done before the last refresh, or the count below could be taken in
    // mid-flood.
    flood.join();
    monitor.refresh();
    EXPECT_EQ(monitor.getList().getModel()->getNumRows(), static_cast<int>(midi::MidiTrafficLog::capacity));
    EXPECT_LE(x30417_ui::getMidiTrafficLog().getEntries().size(), midi::MidiTrafficLog::capacity);
}

TEST_F(MidiMonitor, SpeaksJapaneseWithColumnsThatFitWhatTheyShow)
{
    CZTRResource::getInstance()->loadTable(CZTRResource::Table::Japanese);
    x30417_ui::MidiMonitorWindow::open();
    auto* window = x30417_ui::MidiMonitorWindow::getOpenWindow();
    ASSERT_NE(window, nullptr);
    auto& monitor = window->getMonitor();
    EXPECT_EQ(window->getName(), juce::String::fromUTF8("デバッグウィンドウ"));
    EXPECT_EQ(monitor.getClearButton().getButtonText(), juce::String::fromUTF8("クリア"));
    EXPECT_EQ(monitor.getPauseToggle().getButtonText(), juce::String::fromUTF8("一時停止"));
    auto& header = monitor.getList().getHeader();
    EXPECT_EQ(header.getColumnName(x30417_ui::MidiMonitorComponent::kindColumn), juce::String::fromUTF8("メッセージ"));

    x30417_midi::receiveSelectedProgramsCommand(); // nothing selected: nothing is sent
    // Slots count from 0, so 2 is A3.
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({2});
    x30417_midi::receiveSelectedProgramsCommand();
    monitor.refresh();
    EXPECT_TRUE(monitor.getLogText().contains("program dump A3")) << "copied as text in English";
    const juce::Font font(juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain);
    // A kind's text may take up the column's width less 8 pixels.
    for (const auto& kind : x30417_midi::allMessageKindTexts())
        EXPECT_LE(font.getStringWidth(kind) + 8, header.getColumnWidth(x30417_ui::MidiMonitorComponent::kindColumn))
            << kind;
    const auto rows = monitor.getList().getModel()->getNumRows();
    ASSERT_GT(rows, 0);
    monitor.getList().selectRow(rows - 1);
    EXPECT_TRUE(monitor.getDetail().getText().contains(juce::String::fromUTF8("(プログラムダンプ A3)")))
        << monitor.getDetail().getText();
}
