/*
 * Exercises how a change reaches its listeners. The first tests walk a listener list directly and
 * alter it during the walk. The rest use singletons whose notifications wait in the message queue:
 * a test changes state, calls drainMessageQueue() to have them delivered, then checks what a
 * recorder was told. The recorders live on the test's stack, so a test that registers one with a
 * singleton removes it again before it returns.
 */
#include "TestSupport.h"
#include "application/ApplicationUndoManager.h"
#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "application/PreferencesDataChangeBroadcaster.h"
#include "data/DataChangeBroadcaster.h"
#include "data/ListenerHolder.h"
#include "data/PresetDataChangeBroadcaster.h"
#include "product/action/SetProgramNameAction.h"
#include "product/data/DataCenter.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

#include <functional>
#include <string>
#include <vector>

using pellix_test::drainMessageQueue;

namespace
{
struct Observer
{
    // Runs in the middle of a walk, which lets a test add or remove observers while the list is
    // being notified. May be empty.
    std::function<void()> onCall;
    int calls = 0;
    void called()
    {
        ++calls;
        if (onCall)
            onCall();
    }
};

// Calls its observers before walk() returns, so these tests check the counts without draining the
// message queue.
struct Holder : ListenerHolder<Observer>
{
    void walk()
    {
        notifyListeners([](Observer& observer) { observer.called(); });
    }
};

struct EditStatusRecorder : application::DataEditStatusListener
{
    // Keeps each value in order of delivery, since a plain count could not show which value was
    // left after coalescing.
    std::vector<bool> values;
    void dataEditStatusChanged(bool edited) override { values.push_back(edited); }
};

struct PathRecorder : application::LastSavedFileStatusListener
{
    std::vector<juce::String> paths;
    void lastSavedFileChanged(const juce::String& path) override { paths.push_back(path); }
};

struct DataChangeCounter : data::DataChangeObserver
{
    int calls = 0;
    void dataChanged() override { ++calls; }
};

struct PresetChangeCounter : data::PresetDataChangeBroadcasterObserver
{
    int calls = 0;
    void presetDataChanged() override { ++calls; }
};

struct PreferencesChangeCounter : application::PreferencesDataChangeBroadcasterObserver
{
    int calls = 0;
    void preferencesDataChanged() override { ++calls; }
};

struct SelectionCounter : ui::SelectedProgramStatusObserver
{
    int calls = 0;
    void selectedProgramStatusChanged() override { ++calls; }
};

struct ModalStateRecorder : ui::ModalDialogStateObserver
{
    std::vector<bool> seen;
    // The callback carries no value, so the state is read at delivery. What is stored is the state
    // when the queue is drained, not when the change was made.
    void modalDialogStateChanged() override { seen.push_back(ui::ModalDialogState::getInstance()->isShowing()); }
};
} // namespace

TEST(ListenerHolder, ObserverRemovingItselfDoesNotHideTheNextOne)
{
    Holder holder;
    Observer first, second, third;
    // Removing an entry moves the ones behind it forward. A plain index loop would then go from
    // first straight to third and leave second uncalled.
    first.onCall = [&] { holder.removeListener(&first); };
    holder.addListener(&first);
    holder.addListener(&second);
    holder.addListener(&third);

    holder.walk();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(third.calls, 1);

    holder.walk();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 2);
    EXPECT_EQ(third.calls, 2);
}

TEST(ListenerHolder, RemovedDuringWalkIsNotCalledAndAddedIsCalledNextTime)
{
    Holder holder;
    Observer first, second, late;
    // Changes the list on both sides of the walk: second is still waiting for its call when it is
    // removed, and late joins while the walk is under way.
    first.onCall = [&]
    {
        holder.removeListener(&second);
        holder.addListener(&late);
    };
    holder.addListener(&first);
    holder.addListener(&second);

    holder.walk();
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(late.calls, 0);

    // Left in place, the callback would add late once more, and the list keeps duplicates.
    first.onCall = nullptr;
    holder.walk();
    EXPECT_EQ(late.calls, 1);
}

TEST(ListenerHolder, RemoveTakesTheFirstEntryAndIgnoresUnknownObservers)
{
    Holder holder;
    Observer twice, unknown;
    holder.addListener(&twice);
    holder.addListener(&twice);
    holder.removeListener(&unknown);
    holder.walk();
    EXPECT_EQ(twice.calls, 2);

    // One removal drops one of the two entries, so the next walk adds a single call: 2 + 1 = 3.
    holder.removeListener(&twice);
    holder.walk();
    EXPECT_EQ(twice.calls, 3);
    EXPECT_EQ(holder.getNumListeners(), 1);
}

using Notification = pellix_test::SingletonTest;

TEST_F(Notification, EditStatusCoalescesIntoOneCallWithTheLatestValue)
{
    auto* status = application::DataEditStatus::getInstance();
    EditStatusRecorder recorder;
    status->addListener(&recorder);

    status->setEdited();
    status->setEdited();
    drainMessageQueue();
    EXPECT_EQ(recorder.values, std::vector<bool>{true});

    // Three switches before the drain end at cleared, so a single false follows the earlier true.
    // The set in between is never reported.
    status->clearEdited();
    status->setEdited();
    status->clearEdited();
    drainMessageQueue();
    EXPECT_EQ(recorder.values, (std::vector<bool>{true, false}));

    // Clearing what is already clear requests nothing.
    status->clearEdited();
    drainMessageQueue();
    EXPECT_EQ(recorder.values.size(), 2u);

    status->removeListener(&recorder);
}

TEST_F(Notification, LastSavedFileNotifiesOnlyRealChanges)
{
    auto* status = application::LastSavedFileStatus::getInstance();
    PathRecorder recorder;
    status->addListener(&recorder);
    EXPECT_FALSE(status->hasFile());

    // No file is known yet, so an empty path is no change and nothing is delivered.
    status->setPath("");
    drainMessageQueue();
    EXPECT_TRUE(recorder.paths.empty());

    // Both calls change the path, but the drain comes after the second, so the listener hears of b
    // alone.
    status->setPath("/home/user/a.plxlib");
    status->setPath("/home/user/b.plxlib");
    drainMessageQueue();
    EXPECT_EQ(recorder.paths, std::vector<juce::String>{"/home/user/b.plxlib"});
    EXPECT_TRUE(status->hasFile());

    status->setPath("/home/user/b.plxlib");
    drainMessageQueue();
    EXPECT_EQ(recorder.paths.size(), 1u);

    // Paths compare exactly, case included.
    status->setPath("/home/user/B.plxlib");
    drainMessageQueue();
    EXPECT_EQ(recorder.paths.size(), 2u);

    status->removeListener(&recorder);
}

TEST_F(Notification, BroadcastersCoalesceTriggers)
{
    DataChangeCounter dataCounter;
    PresetChangeCounter presetCounter;
    PreferencesChangeCounter preferencesCounter;
    data::DataChangeBroadcaster::getInstance()->addListener(&dataCounter);
    data::PresetDataChangeBroadcaster::getInstance()->addListener(&presetCounter);
    application::PreferencesDataChangeBroadcaster::getInstance()->addListener(&preferencesCounter);

    // Nine triggers in all, three for each broadcaster. Each coalesces its own, so each counter
    // ends at 1 rather than 3.
    for (int i = 0; i < 3; ++i)
    {
        data::DataChangeBroadcaster::getInstance()->triggerChange();
        data::PresetDataChangeBroadcaster::getInstance()->triggerChange();
        application::PreferencesDataChangeBroadcaster::getInstance()->triggerChange();
    }
    // Has to come before the drain: it shows that triggerChange() returns without having called
    // the listener.
    EXPECT_EQ(dataCounter.calls, 0) << "notifications are asynchronous";
    drainMessageQueue();

    EXPECT_EQ(dataCounter.calls, 1);
    EXPECT_EQ(presetCounter.calls, 1);
    EXPECT_EQ(preferencesCounter.calls, 1);

    data::DataChangeBroadcaster::getInstance()->removeListener(&dataCounter);
    data::PresetDataChangeBroadcaster::getInstance()->removeListener(&presetCounter);
    application::PreferencesDataChangeBroadcaster::getInstance()->removeListener(&preferencesCounter);
}

TEST_F(Notification, DataChangeBroadcasterFollowsTheUndoManager)
{
    DataChangeCounter counter;
    data::DataChangeBroadcaster::getInstance()->addListener(&counter);
    auto* undoManager = application::ApplicationUndoManager::getInstance();
    auto& library = x30417_data::DataCenter::getInstance()->getLibrary();

    // The test never triggers the broadcaster itself; the calls come from performing, undoing and
    // redoing the action. The queue is drained after each step because the three changes would
    // otherwise coalesce and the counts could not be told apart.
    undoManager->beginNewTransaction("PasteProgramName");
    undoManager->perform(new x30417_action::SetProgramNameAction(1, library.getProgram(1), "Brass"));
    drainMessageQueue();
    EXPECT_EQ(counter.calls, 1);

    undoManager->undo();
    drainMessageQueue();
    EXPECT_EQ(counter.calls, 2);

    undoManager->redo();
    drainMessageQueue();
    EXPECT_EQ(counter.calls, 3);

    data::DataChangeBroadcaster::getInstance()->removeListener(&counter);
}

TEST_F(Notification, SelectedProgramStatusStartsWithSlotZeroAndNotifiesOnce)
{
    auto* selection = ui::SelectedProgramStatus::getInstance();
    // A fresh selection holds slot 0 rather than being empty.
    EXPECT_EQ(selection->getSelectedSlots(), std::vector<int>{0});
    EXPECT_EQ(selection->getCount(), 1);
    EXPECT_EQ(selection->getSlot(0), 0);

    SelectionCounter counter;
    selection->addListener(&counter);
    // The second call replaces the first selection instead of adding to it: slots 2 and 5 are
    // gone, and one notification covers both calls.
    selection->setSelectedSlots({2, 5});
    selection->setSelectedSlots({3, 4, 9});
    drainMessageQueue();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(selection->getSelectedSlots(), (std::vector<int>{3, 4, 9}));
    selection->removeListener(&counter);
}

TEST_F(Notification, OnlyTheOutermostModalScopeSwitchesTheState)
{
    auto* state = ui::ModalDialogState::getInstance();
    ModalStateRecorder recorder;
    state->addListener(&recorder);
    EXPECT_FALSE(state->isShowing());

    {
        // Nothing is showing yet, so this scope switches the state on and its end switches it off.
        // The inner scope finds the state already on and changes it neither when it starts nor
        // when it ends.
        ui::ModalDialogScope outer;
        EXPECT_FALSE(outer.wasAlreadyShowing());
        EXPECT_TRUE(state->isShowing());
        {
            ui::ModalDialogScope inner;
            EXPECT_TRUE(inner.wasAlreadyShowing());
        }
        EXPECT_TRUE(state->isShowing()) << "the inner scope must leave the state alone";
        // Drained while the outer scope is open, because the recorder reads the state at delivery.
        // If the first drain came after the scope, the recorder would see false and never true.
        drainMessageQueue();
        EXPECT_EQ(recorder.seen, std::vector<bool>{true});
    }
    EXPECT_FALSE(state->isShowing());
    drainMessageQueue();
    EXPECT_EQ(recorder.seen, (std::vector<bool>{true, false}));

    state->removeListener(&recorder);
}

TEST_F(Notification, ModalScopeEndsWhenTheDialogCodeThrows)
{
    try
    {
        // Unwinding destroys the scope before the handler is entered, so the state is already off
        // when it is checked. The handler is empty because the state is all that matters here.
        ui::ModalDialogScope scope;
        throw std::runtime_error("dialog failed");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_FALSE(ui::ModalDialogState::getInstance()->isShowing());
}
