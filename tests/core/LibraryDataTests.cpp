/*
 * Checks the in-memory containers for programs: a library of fourteen slots, a preset of 500
 * programs and a growing list of presets. Each answers a bad index with a usable spare object, so
 * the tests write to or inspect that spare and then look for traces in the real entries. The
 * library and the preset also print a message, which is why stdout is captured around such
 * accesses. Resetting must renew the sound data of a program but leave its metadata alone.
 */
#include "product/data/DataCenter.h"
#include "product/data/LibraryData.h"
#include "product/data/PresetLibrary.h"

#include <gtest/gtest.h>

using namespace x30417_data;

TEST(LibraryData, SlotLabels)
{
    // Seven slots share a letter: slot 6 is still A7, and slot 7 starts again at B1. 14 and -1 lie
    // just past either end and give an empty label.
    const std::pair<int, const char*> cases[] = {{0, "A1"}, {6, "A7"}, {7, "B1"}, {13, "B7"}, {14, ""}, {-1, ""}};
    for (const auto& [slot, label] : cases)
        EXPECT_EQ(getSlotLabel(slot), label) << "slot " << slot;
}

TEST(LibraryData, OutOfRangeSlotsLandInTheSpareAndAreReported)
{
    LibraryData library;
    for (const int slot : {14, -1, 1000})
    {
        testing::internal::CaptureStdout();
        auto& spare = library.getProgram(slot);
        spare.setName("Stray");
        spare.getInformation().setProgrammer("nobody");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Program Number Error: " + std::to_string(slot) + "\n");
    }

    // Serves as the reference: had a stray write reached a real slot, its name would show in the
    // binary and its programmer in the metadata.
    const LibraryData untouched;
    for (int slot = 0; slot < slotCount; ++slot)
    {
        EXPECT_EQ(library.getProgram(slot).getBinary(), untouched.getProgram(slot).getBinary()) << "slot " << slot;
        EXPECT_TRUE(library.getProgram(slot).getInformation().getProgrammer().isEmpty());
    }
}

TEST(LibraryData, SlotsAreDistinctAndInitialiseAllKeepsMetadata)
{
    LibraryData library;
    for (int slot = 0; slot < slotCount; ++slot)
    {
        library.getProgram(slot).setName("Slot " + std::to_string(slot));
        library.getProgram(slot).getInformation().setComment(juce::String(slot));
    }

    // Silence here shows that the reset stays within the valid slots, since an out-of-range access
    // would print an error.
    testing::internal::CaptureStdout();
    library.initialiseAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    for (int slot = 0; slot < slotCount; ++slot)
    {
        EXPECT_EQ(library.getProgram(slot).getName(), "init");
        EXPECT_EQ(library.getProgram(slot).getInformation().getComment(), juce::String(slot));
    }
}

TEST(PresetData, GuardsAndInitialiseAll)
{
    PresetData preset;
    preset.getProgram(499).setName("Last");
    preset.getProgram(499).getInformation().setProgrammer("Mia");
    preset.getInformation().name = "Factory";
    preset.getInformation().version = 3;
    preset.getInformation().numOfProg = 12;

    for (const int index : {500, -1})
    {
        testing::internal::CaptureStdout();
        preset.getProgram(index).setName("Stray");
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Preset Program Number Error: " + std::to_string(index) + "\n");
    }
    EXPECT_EQ(preset.getProgram(0).getName(), "init");

    // The preset's own information is reset too, unlike the metadata of its programs, and the
    // program count returns to 500 rather than 0.
    preset.initialiseAll();
    EXPECT_EQ(preset.getProgram(499).getName(), "init");
    EXPECT_EQ(preset.getProgram(499).getInformation().getProgrammer(), "Mia");
    EXPECT_TRUE(preset.getInformation().name.isEmpty());
    EXPECT_EQ(preset.getInformation().version, 0);
    EXPECT_EQ(preset.getInformation().numOfProg, 500);
}

TEST(PresetInformation, ProgramsInUseFallBackToFiveHundred)
{
    const std::pair<int, int> cases[] = {{0, 500}, {600, 500}, {-3, 500}, {1, 1}, {12, 12}, {500, 500}};
    for (const auto& [stored, shown] : cases)
    {
        PresetInformation information;
        information.numOfProg = stored;
        EXPECT_EQ(information.getNumberOfProgramsInUse(), shown) << "numOfProg " << stored;
    }
}

TEST(PresetLibrary, OutOfRangeIndexesGiveThePlaceholder)
{
    PresetLibrary presets;
    PresetData first;
    first.getInformation().name = "First";
    presets.addPreset(first);
    PresetData second;
    second.getInformation().name = "Second";
    presets.addPreset(second);

    ASSERT_EQ(presets.getPresetCount(), 2);
    EXPECT_EQ(presets.getPreset(0).getInformation().name, "First");
    EXPECT_EQ(presets.getPreset(1).getInformation().name, "Second");

    auto& placeholder = presets.getPreset(-1);
    EXPECT_EQ(&presets.getPreset(2), &placeholder);
    EXPECT_TRUE(placeholder.getInformation().name.isEmpty());
    EXPECT_EQ(placeholder.getProgram(0).getName(), "init");

    presets.clear();
    EXPECT_EQ(presets.getPresetCount(), 0);
    // After clear() even index 0 is out of range, and the reference taken earlier still names the
    // same placeholder.
    EXPECT_EQ(&presets.getPreset(0), &placeholder);
}
