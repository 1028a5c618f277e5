/*
 * Checks the built-in preset in two ways. The first test reads it with the preset reader and
 * compares its programs byte by byte with the init program, leaving out the name and a short list
 * of offsets. The second plays two program starts: install if nothing is there, load the presets,
 * uninstall, and delete the singletons.
 */
#include "TestSupport.h"
#include "file/FileResult.h"
#include "product/application/PresetCommands.h"
#include "product/data/DataCenter.h"
#include "product/file/PresetFile.h"
#include "product/file/PresetFileManager.h"
#include "resources/FactoryPreset.h"

#include <set>

using namespace x30417_data;

namespace
{
juce::MemoryBlock factoryPreset() { return {resources::factoryPresetData, resources::factoryPresetSize}; }
} // namespace

TEST(FactoryPreset, IsAPresetOfDistinctProgramsThatVaryOnlyTheListedFields)
{
    auto preset = std::make_unique<PresetData>();
    // The stream does not copy the block, which is a temporary. It lives until the end of this
    // whole expression, so the read has to happen inside it.
    ASSERT_EQ(
        x30417_file::PresetFileReader(*preset).read(std::make_unique<juce::MemoryInputStream>(factoryPreset(), false)),
        file::ReadErrorNoError);
    EXPECT_FALSE(preset->getInformation().dataId.isEmpty());
    EXPECT_FALSE(preset->getInformation().name.isEmpty());
    EXPECT_EQ(preset->getInformation().getNumberOfProgramsInUse(), 500);

    // Tempo takes two bytes, hence the offset and the one after it. A field that is to vary in the
    // preset must be listed here.
    const std::set<int> variedOffsets{ProgramData::tempoOffset, ProgramData::tempoOffset + 1,
                                      ProgramData::scaleOffset, ProgramData::vco1Offset,
                                      ProgramData::vco2Offset,  ProgramData::repeatOffset};
    std::set<juce::String> names;
    std::set<juce::String> columnCombinations;
    for (int index = 0; index < presetProgramCount; ++index)
    {
        const auto& program = preset->getProgram(index);
        names.insert(program.getName());
        // Three columns become one key, and the set drops repeats: 500 programs share 180
        // combinations.
        columnCombinations.insert(program.getVco1Text() + program.getVco2Text() + juce::String(program.getScale()));
        // The name field is the 16 bytes that the loop below leaves out.
        EXPECT_LE(program.getName().length(), 16);
        EXPECT_NE(program.getVco1Text(), "N.A.");
        EXPECT_NE(program.getVco2Text(), "N.A.");
        EXPECT_NE(program.getScale(), 0);
        for (int offset = 0; offset < programBinarySize; ++offset)
        {
            const bool isName = offset >= ProgramData::nameOffset && offset < ProgramData::nameOffset + 16;
            if (isName || variedOffsets.count(offset) != 0)
                continue;
            // Fatal on purpose of one clear message: the first differing byte ends the test
            // instead of reporting one failure for each offset.
            ASSERT_EQ(program.getBinary()[static_cast<size_t>(offset)], initProgramBinary[static_cast<size_t>(offset)])
                << "program " << index << " offset " << offset;
        }
    }
    EXPECT_EQ(names.size(), 500u);
    EXPECT_EQ(columnCombinations.size(), 180u) << "every VCO1, VCO2 and scale combination is there";
}

using StartupPresets = pellix_test::SingletonTest;

TEST_F(StartupPresets, AnEmptyFolderGetsTheFactoryPresetAgainAfterUninstall)
{
    // Lives through both runs, so the second starts with the folder that the first one emptied.
    pellix_test::ScopedApplicationDataFolder appData;
    for (int run = 0; run < 2; ++run)
    {
        x30417_application::installFactoryPresetsIfNoneInstalled(factoryPreset());
        // The second call finds the preset of the first and must add nothing, so the count stays
        // at 1.
        x30417_application::installFactoryPresetsIfNoneInstalled(factoryPreset());
        EXPECT_EQ(x30417_file::PresetFileManager::getInstance()->getNumPresets(), 1) << "run " << run;

        // The returned list names presets that could not be read. The call also fills the preset
        // library checked below.
        ASSERT_TRUE(x30417_application::reloadPresets().isEmpty());
        const auto& presets = DataCenter::getInstance()->getPresetLibrary();
        ASSERT_EQ(presets.getPresetCount(), 1);
        // 499 is the last program, so its name shows that the preset was read to its end.
        EXPECT_EQ(presets.getPreset(0).getProgram(499).getName(), "Sqr Nz2 4 500");

        EXPECT_TRUE(x30417_file::PresetFileManager::getInstance()->uninstallAllPresets());
        juce::DeletedAtShutdown::deleteAll(); // the next start
    }
}
