/*
 * Brings up what the librarian needs before its windows, in one straight run of calls on global
 * objects. The string resources come first, since language detection looks up a string in them.
 * The detected language then serves the interface's font step and the test for the Japanese
 * framework texts. Passing no interface steps leaves out both font calls here.
 */
#include "product/application/ApplicationStartup.h"

#include "midi/MidiDeviceManager.h"
#include "platform/CZTRResource.h"
#include "product/application/CurrentLanguageModel.h"
#include "product/application/PresetCommands.h"
#include "product/application/StartupSingletons.h"
#include "product/data/DataCenter.h"
#include "product/midi/SysExMessages.h"
#include "product/preferences/PreferencesData.h"
#include "product/preferences/PreferencesDataUpdater.h"

namespace x30417_application
{
void startLibrarianCore(const juce::MemoryBlock& factoryPresetFile, StartupInterfaceSteps* interfaceSteps)
{
    CZTRResource::getInstance();
    auto& language = *CurrentLanguageModel::getInstance();
    language.detectLanguage();
    if (interfaceSteps != nullptr)
        interfaceSteps->setUpFonts();

    x30417_preferences::registerPreferenceDefaults();
    // The pointer is handed on unchecked, so it arrives as null in a run without windows.
    createSingletonsInStartupOrder(interfaceSteps);
    auto& devices = *midi::MidiDeviceManager::getInstance();
    devices.setFamilyId(x30417_midi::pellixFamilyId);
    devices.setMemberId(x30417_midi::pellixMemberId);
    if (interfaceSteps != nullptr)
        interfaceSteps->registerNamedFonts();
    x30417_preferences::PreferencesDataUpdater().update();
    // Comes before reloadPresets, so that presets installed now are already in the list it builds.
    installFactoryPresetsIfNoneInstalled(factoryPresetFile);
    if (language.getLanguage() == CurrentLanguageModel::Japanese)
        installJapaneseFrameworkTranslation();
    // The undo limits are the undo manager's own, set when the current program creates it.
    x30417_data::DataCenter::getInstance()->getLibrary().initialiseAll();
    reloadPresets(); // presets that cannot be read are told once the interface has started
}
} // namespace x30417_application
