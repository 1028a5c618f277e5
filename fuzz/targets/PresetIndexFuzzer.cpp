// The index of installed presets, read at every start.

#include "FuzzConfigFolder.h"
#include "FuzzTarget.h"

#include "product/file/PresetFileManager.h"
#include "product/preferences/PreferencesData.h"

using x30417_file::PresetFileManager;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::useOwnConfigFolder();
    x30417_preferences::PreferencesData::getInstance();
    PresetFileManager::getInstance();
    // Registered after the singletons exist, so it runs before JUCE's own
    // records of them are destroyed.
    std::atexit([] { juce::DeletedAtShutdown::deleteAll(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& manager = *PresetFileManager::getInstance();
    const auto folder = manager.getPresetFolder();
    if (! manager.getIndexFile().replaceWithData(data, size))
        return 0;
    FUZZ_EXPECT(manager.loadIndex());

    for (int number = 0; number < manager.getNumPresets(); ++number)
    {
        manager.getPresetFileName(number);
        // An entry leads into the preset folder or nowhere.
        const auto file = manager.getPresetFile(number);
        FUZZ_EXPECT(file == juce::File() || file.getParentDirectory() == folder);
    }
    manager.containsDataId("PLXT9-FACTORY-01");
    return 0;
}
