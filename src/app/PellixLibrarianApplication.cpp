#include "PellixLibrarianApplication.h"

#include "midi/MidiCommunicationDialog.h"
#include "midi/MidiDeviceManager.h"
#include "midi/MidiMessageQueue.h"
#include "platform/CZTRResource.h"
#include "product/application/CurrentLanguageModel.h"
#include "product/application/PresetCommands.h"
#include "product/application/StartupSingletons.h"
#include "product/data/DataCenter.h"
#include "product/midi/MidiCommunicationManager.h"
#include "product/midi/MidiPortSettingsApplier.h"
#include "product/midi/SysExMessages.h"
#include "product/midi/VirtualInstrumentHost.h"
#include "product/preferences/PreferencesData.h"
#include "product/preferences/PreferencesDataUpdater.h"
#include "product/ui/InterfaceFonts.h"
#include "product/ui/MainWindowManager.h"
#include "resources/FactoryPreset.h"

// JUCE's own single-instance hand-over does nothing on Linux and its lock file
// is shared by every user of the machine, so it would only make a second
// launch vanish. Until the librarian has its own hand-over channel, every
// launch runs.
bool pellixLibrarianApplication::moreThanOneInstanceAllowed() { return true; }

void pellixLibrarianApplication::initialise(const juce::String&)
{
    // Users without the instrument (and the acceptance tests) get a virtual one.
    if (getCommandLineParameterArray().contains("--virtual-instrument"))
        x30417_midi::installVirtualInstrument();

    // Framework windows (alerts, file choosers) take the librarian's look too.
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);

    CZTRResource::getInstance();
    auto& language = *x30417_application::CurrentLanguageModel::getInstance();
    language.detectLanguage();
    x30417_ui::chooseInterfaceFonts();

    x30417_preferences::registerPreferenceDefaults();
    x30417_application::createSingletonsInStartupOrder();
    auto& devices = *midi::MidiDeviceManager::getInstance();
    devices.setFamilyId(x30417_midi::pellixFamilyId);
    devices.setMemberId(x30417_midi::pellixMemberId);
    x30417_midi::MidiPortSettingsApplier::install();
    static midi::DialogProcessRunner dialogRunner;
    x30417_midi::MidiCommunicationManager::setProcessRunner(&dialogRunner);
    x30417_ui::registerNamedFonts();
    x30417_preferences::PreferencesDataUpdater().update();
    x30417_application::installFactoryPresetsIfNoneInstalled(
        juce::MemoryBlock(resources::factoryPresetData, resources::factoryPresetSize));
    if (language.getLanguage() == x30417_application::CurrentLanguageModel::Japanese)
        x30417_application::installJapaneseFrameworkTranslation();
    x30417_data::DataCenter::getInstance()->getLibrary().initialiseAll();
    x30417_application::reloadPresets(); // a failure shows later in the preset window, not here

    x30417_ui::MainWindowManager::getInstance()->openWindow();
    devices.openPorts(); // in automatic mode before any scan: starts one
    startupProcess.startDeviceSearch();
}

void pellixLibrarianApplication::shutdown()
{
    // Exchanges waiting for the instrument end now rather than at their time-outs.
    midi::MidiMessageQueue::shutDownAll();
    if (auto* devices = midi::MidiDeviceManager::getInstanceWithoutCreating())
        devices->closePorts();
    // The window manager may not exist when start-up never ran.
    if (auto* windows = x30417_ui::MainWindowManager::getInstanceWithoutCreating())
        windows->closeWindow();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

void pellixLibrarianApplication::anotherInstanceStarted(const juce::String&) {}

void pellixLibrarianApplication::systemRequestedQuit()
{
    if (auto* windows = x30417_ui::MainWindowManager::getInstanceWithoutCreating())
        if (auto* window = windows->getWindow())
            window->toFront(true);

    // A device search holds every MIDI port open; it ends within two seconds.
    if (! midi::scanIdle)
        return;
    quit();
}
