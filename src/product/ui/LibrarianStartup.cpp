#include "product/ui/LibrarianStartup.h"

#include "midi/MidiDeviceManager.h"
#include "product/application/ApplicationStartup.h"
#include "product/menu/ApplicationMenuManager.h"
#include "product/ui/InterfaceFonts.h"
#include "product/ui/MainWindowManager.h"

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
                    const juce::MemoryBlock& factoryPresetFile)
{
    InterfaceStartupSteps interfaceSteps(lookAndFeel);
    x30417_application::startLibrarianCore(factoryPresetFile, &interfaceSteps);

    MainWindowManager::getInstance()->openWindow();
    midi::MidiDeviceManager::getInstance()->openPorts(); // in automatic mode before any scan: starts one
    startupProcess.startDeviceSearch();
}
} // namespace x30417_ui
