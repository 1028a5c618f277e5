/*
 * Checks where the current program comes from, a library slot or a program of a preset, and when a
 * change of it is sent and announced. The fixture names the slots, adds one preset and attaches a
 * recording sender and a counting listener to the current program. The tests drain the message
 * queue before they look at what was sent or counted. The last test works without the fixture,
 * because it must choose the selection before the current program is created.
 */
#include "TestSupport.h"
#include "application/ApplicationUndoManager.h"
#include "product/action/SetProgramNameAction.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/CurrentProgramSender.h"
#include "product/data/DataCenter.h"
#include "ui/SelectedProgramStatus.h"

#include <vector>

using namespace x30417_data;
using pellix_test::drainMessageQueue;
using Mode = CurrentProgramData::Mode;

namespace
{
struct RecordingSender : CurrentProgramSender
{
    // Names are enough to tell the sources apart, since the fixture gives library slots and the
    // preset's program different ones.
    std::vector<juce::String> sentNames;
    void sendCurrentProgram(const ProgramData& program) override { sentNames.push_back(program.getName()); }
};

struct ChangeCounter : CurrentProgramDataObserver
{
    int calls = 0;
    void currentProgramChanged() override { ++calls; }
};

class CurrentProgram : public pellix_test::SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        auto& library = DataCenter::getInstance()->getLibrary();
        for (int slot = 0; slot < slotCount; ++slot)
            library.getProgram(slot).setName("Slot " + std::to_string(slot));

        PresetData preset;
        preset.getProgram(42).setName("Preset 42");
        DataCenter::getInstance()->getPresetLibrary().addPreset(preset);

        // The current program takes its first slot from this selection when it is created, as the
        // last test shows, so the selection is brought up first. Left as it is, it makes slot 0
        // current.
        ui::SelectedProgramStatus::getInstance();
        current = CurrentProgramData::getInstance();
        current->setSender(&sender);
        current->addListener(&counter);
    }

    void TearDown() override
    {
        // The counter and the sender belong to the fixture while the current program does not, so
        // both links are cut before the base class tears down.
        current->removeListener(&counter);
        current->setSender(nullptr);
        SingletonTest::TearDown();
    }

    CurrentProgramData* current = nullptr;
    RecordingSender sender;
    ChangeCounter counter;
};
} // namespace

TEST_F(CurrentProgram, StartsWithTheSelectedSlotWithoutSending)
{
    EXPECT_EQ(current->getMode(), Mode::LibrarySlot);
    EXPECT_EQ(current->getProgramIndex(), 0);
    EXPECT_EQ(current->getPresetIndex(), -1);
    EXPECT_EQ(current->getProgram().getName(), "Slot 0");
    // The counter is already attached, so an announcement queued during creation would arrive in
    // this drain and be counted.
    drainMessageQueue();
    EXPECT_TRUE(sender.sentNames.empty());
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(CurrentProgram, SelectingTheSameSlotTwiceSendsOnceAndNotifiesOnce)
{
    current->selectLibraryProgram(3);
    current->selectLibraryProgram(3);
    drainMessageQueue();

    EXPECT_EQ(sender.sentNames, std::vector<juce::String>{"Slot 3"});
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(current->getProgram().getName(), "Slot 3");
}

TEST_F(CurrentProgram, PresetProgramEmptiesTheLibrarySelection)
{
    current->selectPresetProgram(0, 42);
    drainMessageQueue();

    EXPECT_EQ(current->getMode(), Mode::PresetProgram);
    EXPECT_EQ(current->getProgram().getName(), "Preset 42");
    EXPECT_EQ(sender.sentNames, std::vector<juce::String>{"Preset 42"});
    EXPECT_TRUE(ui::SelectedProgramStatus::getInstance()->getSelectedSlots().empty());

    // The repeat comes after the queue has run. A merging of two waiting messages therefore cannot
    // explain that nothing more is sent or announced.
    current->selectPresetProgram(0, 42);
    drainMessageQueue();
    EXPECT_EQ(sender.sentNames.size(), 1u);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(CurrentProgram, ClearSendsNothingAndLeavesTheInitProgram)
{
    current->clear();
    drainMessageQueue();
    EXPECT_FALSE(current->isSet());
    EXPECT_EQ(current->getProgramIndex(), -1);
    // Even with nothing set there is a program to read, named "init", so callers get no null to
    // check for.
    EXPECT_EQ(current->getProgram().getName(), "init");
    EXPECT_TRUE(sender.sentNames.empty());
    EXPECT_EQ(counter.calls, 1);

    // A second clear changes nothing and so announces nothing: the count stays at 1.
    current->clear();
    drainMessageQueue();
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(CurrentProgram, IndexesPointingNowhereGiveTheInitProgram)
{
    current->selectPresetProgram(5, 0); // no preset 5
    EXPECT_EQ(current->getProgram().getName(), "init");

    current->selectPresetProgram(-1, 7); // the placeholder preset
    EXPECT_EQ(current->getProgram().getName(), "init");

    // Slots run from 0 to 13, so 14 is the first index past the end.
    current->selectLibraryProgram(14);
    EXPECT_EQ(current->getProgram().getName(), "init");
}

TEST_F(CurrentProgram, LibraryEditsRenotifyOnlyWhileASlotIsCurrent)
{
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    auto& library = DataCenter::getInstance()->getLibrary();

    undoManager->beginNewTransaction("PasteProgramName");
    // The undo manager takes ownership of the action. The rename goes to slot 0, which is current,
    // and so is announced once.
    undoManager->perform(new x30417_action::SetProgramNameAction(0, library.getProgram(0), "Renamed"));
    drainMessageQueue();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(current->getProgram().getName(), "Renamed");

    current->selectPresetProgram(0, 42);
    drainMessageQueue();
    // Selecting the preset program was itself announced, so the count is taken after it; the undo
    // that follows changes slot 0 while that slot is not current.
    const int callsAfterSelect = counter.calls;
    undoManager->undo();
    drainMessageQueue();
    EXPECT_EQ(counter.calls, callsAfterSelect);

    current->refreshIfLibrarySlot();
    drainMessageQueue();
    EXPECT_EQ(counter.calls, callsAfterSelect);

    // The one send comes from selecting the preset program. The rename and its undo added none.
    EXPECT_TRUE(sender.sentNames.size() == 1u) << "edits never send by themselves";
}

TEST(CurrentProgramCreation, NoSlotIsCurrentUnlessExactlyOneIsSelected)
{
    // Deletes the singletons so that the next getInstance builds them again. The selection has to
    // be set between this and the creation of the current program, which reads it then.
    juce::DeletedAtShutdown::deleteAll();
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({2, 3});
    EXPECT_EQ(CurrentProgramData::getInstance()->getMode(), Mode::None);
    juce::DeletedAtShutdown::deleteAll();

    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({5});
    EXPECT_EQ(CurrentProgramData::getInstance()->getMode(), Mode::LibrarySlot);
    EXPECT_EQ(CurrentProgramData::getInstance()->getProgramIndex(), 5);
    pellix_test::drainMessageQueue();
    juce::DeletedAtShutdown::deleteAll();
}
