#include "product/ui/LibrarianStartup.h"

#include "midi/MidiDeviceManager.h"
#include "product/application/ApplicationStartup.h"
#include "product/application/CommandLineProcessor.h"
#include "product/application/PresetCommands.h"
#include "product/menu/ApplicationMenuCommands.h"
#include "product/menu/ApplicationMenuManager.h"
#include "product/preferences/PreferencesData.h"
#include "product/ui/InterfaceFonts.h"
#include "product/ui/MainWindowManager.h"
#include "product/ui/PresetWindow.h"

#include <optional>

namespace x30417_ui
{
void InterfaceStartupSteps::setUpFonts()
{
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    chooseInterfaceFonts();
}

void InterfaceStartupSteps::createMenus() { x30417_menu::ApplicationMenuManager::getInstance(); }

void InterfaceStartupSteps::registerNamedFonts() { x30417_ui::registerNamedFonts(); }

void startLibrarian(x30417_application::ApplicationStartupProcess& startupProcess, juce::LookAndFeel& lookAndFeel,
                    const juce::MemoryBlock& factoryPresetFile, const juce::StringArray& commandLine)
{
    // Presets that cannot be read are told once the windows show and the
    // command line has been taken (it would be refused while the alert shows).
    std::optional<x30417_application::UnreadablePresetsHeldBack> presetsUntold(std::in_place);
    // The system's fonts are read while the framework connects to the display.
    startFindingInterfaceFaces();
    InterfaceStartupSteps interfaceSteps(lookAndFeel);
    x30417_application::startLibrarianCore(factoryPresetFile, &interfaceSteps);

    MainWindowManager::getInstance()->openWindow();
    PresetWindowManager::getInstance();                  // shows the presets imported from now on
    midi::MidiDeviceManager::getInstance()->openPorts(); // in automatic mode before any scan: starts one

    x30417_application::CommandLineProcessor commandLineProcessor;
    commandLineProcessor.processTokens(commandLine);
    if (commandLineProcessor.openedAFile())
        startupProcess.setFileOpenedFromCommandLine();
    const auto receiveDone = startupProcess.isStartupReceiveDone();

    if (! receiveDone && x30417_preferences::PreferencesData::getInstance()->getBool("ShowPresetWindow", true))
    {
        PresetWindowManager::getInstance()->openWindow();
        if (auto* window = MainWindowManager::getInstance()->getWindow())
        {
            window->toFront(true);
            // Bringing to the front is only a request to a window manager.
            // The framework's restacking on X11 works without one, and puts
            // the window it is called on above the other.
            if (auto* presets = PresetWindowManager::getInstance()->getWindow())
                window->toBehind(presets);
        }
    }
    presetsUntold.reset();
    x30417_application::tellUnreadablePresets();
    if (receiveDone)
        return;

    // The receive goes through its command, with the command's own checks and dialogs.
    startupProcess.setStartupReceive(
        []
        {
            x30417_menu::ApplicationMenuManager::getInstance()->getCommandManager().invokeDirectly(
                x30417_menu::midiReceiveLibrary, false);
        });
    startupProcess.startDeviceSearch();
}
} // namespace x30417_ui
