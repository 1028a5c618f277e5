#include "TestSupport.h"
#include "application/ApplicationUndoManager.h"
#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "application/PreferencesDataChangeBroadcaster.h"
#include "data/DataChangeBroadcaster.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "product/action/SetProgramNameAction.h"
#include "product/application/StartupSingletons.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

namespace
{
bool anySingletonAlive()
{
    return application::ApplicationUndoManager::getInstanceWithoutCreating() != nullptr ||
           application::DataEditStatus::getInstanceWithoutCreating() != nullptr ||
           application::LastSavedFileStatus::getInstanceWithoutCreating() != nullptr ||
           application::PreferencesDataChangeBroadcaster::getInstanceWithoutCreating() != nullptr ||
           data::DataChangeBroadcaster::getInstanceWithoutCreating() != nullptr ||
           data::PresetDataChangeBroadcaster::getInstanceWithoutCreating() != nullptr ||
           x30417_data::CurrentProgramData::getInstanceWithoutCreating() != nullptr ||
           x30417_data::DataCenter::getInstanceWithoutCreating() != nullptr ||
           ui::ModalDialogState::getInstanceWithoutCreating() != nullptr ||
           ui::SelectedProgramStatus::getInstanceWithoutCreating() != nullptr;
}
} // namespace

// The undo manager is created while the current program is being created, so
// it is deleted before the current program and the data change broadcaster
// after it: both must detach without touching (or re-creating) it. The
// sanitizer build turns any use of a deleted singleton into a failure.
TEST(Shutdown, SingletonsGoInReverseOrderWithoutReviving)
{
    juce::DeletedAtShutdown::deleteAll();
    x30417_application::createSingletonsInStartupOrder();
    EXPECT_EQ(x30417_data::CurrentProgramData::getInstance()->getProgramIndex(), 0);

    // Leave work pending in every notifier.
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    undoManager->beginNewTransaction("PasteProgramName");
    undoManager->perform(new x30417_action::SetProgramNameAction(
        0, x30417_data::DataCenter::getInstance()->getLibrary().getProgram(0), "Pending"));
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({1});
    application::LastSavedFileStatus::getInstance()->setPath("/tmp/x.plxlib");

    juce::DeletedAtShutdown::deleteAll();
    EXPECT_FALSE(anySingletonAlive());

    // Pending updates of deleted objects must not fire or revive anything.
    pellix_test::drainMessageQueue();
    EXPECT_FALSE(anySingletonAlive());
}

TEST(Shutdown, DeletingAnInstanceClearsItSoItCanBeCreatedAnew)
{
    juce::DeletedAtShutdown::deleteAll();
    auto* first = application::DataEditStatus::getInstance();
    first->setEdited();
    delete first;
    EXPECT_EQ(application::DataEditStatus::getInstanceWithoutCreating(), nullptr);
    EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());
    juce::DeletedAtShutdown::deleteAll();
}
