#include "product/application/PresetCommands.h"

#include "file/FileResult.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "product/file/PresetFileManager.h"

namespace x30417_application
{
void installFactoryPresetsIfNoneInstalled(const juce::MemoryBlock& factoryPresetFile)
{
    auto& manager = *x30417_file::PresetFileManager::getInstance();
    if (manager.getNumPresets() == 0)
        manager.installPresetData(factoryPresetFile);
}

int reloadPresets()
{
    const auto result = x30417_file::PresetFileManager::getInstance()->loadInstalledPresets(
        x30417_data::DataCenter::getInstance()->getPresetLibrary());
    if (result == file::ReadErrorNoError)
        x30417_data::CurrentProgramData::getInstance()->refreshIfLibrarySlot();
    return result;
}
} // namespace x30417_application
