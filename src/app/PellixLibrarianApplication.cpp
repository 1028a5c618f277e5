#include "PellixLibrarianApplication.h"

#include "app/DesktopClipboard.h"
#include "app/SystemDesktop.h"

#include "midi/MidiDeviceManager.h"
#include "midi/MidiMessageQueue.h"
#include "platform/instance/CZTRInstanceListener.h"
#include "product/application/ApplicationServices.h"
#include "product/application/CommandLineProcessor.h"
#include "product/menu/ApplicationMenuCommands.h"
#include "product/midi/VirtualInstrumentHost.h"
#include "product/ui/DialogPrompts.h"
#include "product/ui/FindProgramsWindow.h"
#include "product/ui/LibrarianStartup.h"
#include "product/ui/MainWindowManager.h"
#include "product/ui/MidiMonitorWindow.h"
#include "product/ui/PresetWindow.h"
#include "resources/FactoryPreset.h"

namespace
{
std::unique_ptr<CZTRInstanceListener>& instanceListener()
{
    static std::unique_ptr<CZTRInstanceListener> listener;
    return listener;
}

/** Serves the launches that hand their command lines over: their files are
    taken on the message thread, as the argument lists they were. */
void serveLaterLaunches()
{
    auto& listener = instanceListener();
    if (listener == nullptr)
        return;
    listener->start(
        [](const juce::StringArray& arguments)
        {
            juce::MessageManager::callAsync(
                [arguments]
                {
                    x30417_application::CommandLineProcessor processor;
                    processor.processTokens(arguments);
                    // A file handed over while the librarian starts must not
                    // be overwritten by the start-up receive.
                    if (processor.openedAFile())
                        if (auto* app = dynamic_cast<pellixLibrarianApplication*>(juce::JUCEApplication::getInstance()))
                            app->keepOpenedFile();
                    if (auto* windows = x30417_ui::MainWindowManager::getInstanceWithoutCreating())
                        if (auto* window = windows->getWindow())
                            window->toFront(true);
                });
        });
}
} // namespace

void pellixLibrarianApplication::adoptInstanceListener(std::unique_ptr<CZTRInstanceListener> listener)
{
    instanceListener() = std::move(listener);
}

// The framework's own single-instance hand-over does nothing on Linux, and
// elsewhere it is shared by every user of the machine and passes no working
// folder: main() decides with the librarian's own channel instead, before this
// object exists.
bool pellixLibrarianApplication::moreThanOneInstanceAllowed() { return true; }

void pellixLibrarianApplication::initialise(const juce::String&)
{
    static x30417_ui::DialogPrompts prompts;
    x30417_application::ApplicationServices services;
    services.prompts = &prompts;
    services.clipboard = &desktopClipboard();
    // Users without the instrument (and the acceptance tests) get a virtual one.
    if (getCommandLineParameterArray().contains("--virtual-instrument"))
        services.midiService = &x30417_midi::getVirtualInstrumentService();

    // Installed until the process ends: the global objects, deleted after the
    // application object, still close their ports through the MIDI service.
    static x30417_application::ScopedServiceInstallation installation(services);

    system_desktop::prepare();

    // A later launch waits only a few seconds for its acknowledgement: serve
    // from the start, the files are taken once the start-up has run.
    serveLaterLaunches();

    // The arguments as the system gave them: joined into one text they could
    // not carry a double quote.
    x30417_ui::startLibrarian(startupProcess, lookAndFeel,
                              juce::MemoryBlock(resources::factoryPresetData, resources::factoryPresetSize),
                              getCommandLineParameterArray());
}

void pellixLibrarianApplication::shutdown()
{
    // No hand-over arrives any more; its thread ends while the message thread runs.
    instanceListener().reset();
    // Exchanges waiting for the instrument end now rather than at their time-outs.
    midi::MidiMessageQueue::shutDownAll();
    if (auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating())
        devices->closePorts();
    x30417_ui::MidiMonitorWindow::closeNow();
    if (auto* presets = x30417_ui::PresetWindowManager::getInstanceWithoutCreating())
        presets->closeWindowNow();
    if (auto* finder = x30417_ui::FindProgramsWindowManager::getInstanceWithoutCreating())
        finder->closeWindowNow(); // its scan ends first

    // The window manager may not exist when start-up never ran.
    if (auto* windows = x30417_ui::MainWindowManager::getInstanceWithoutCreating())
        windows->closeWindow();
    // A copied program goes to the desktop's clipboard manager while the
    // framework still runs, and nothing of the clipboard outlives it.
    closeDesktopClipboard();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

// The framework never calls this while more than one instance is allowed;
// later launches arrive through our own listener as argument lists (see
// serveLaterLaunches).
void pellixLibrarianApplication::anotherInstanceStarted(const juce::String&) {}

void pellixLibrarianApplication::systemRequestedQuit()
{
    // Also the window's close button, which reaches here even while a dialog shows.
    x30417_menu::requestQuit();
}
