/*
 * Runs the undoable library actions through the shared undo manager and checks the library and the
 * edited flag after perform, undo and redo. Library, undo history and edit status are singletons,
 * so the fixture fills the slots with known names, authors and comments before each test. An
 * action is built, handed to the undo manager inside a named transaction, and from then on reached
 * only through undo and redo. The edited flag follows the position in that history relative to the
 * last save, not just whether something was changed.
 */
#include "TestSupport.h"
#include "application/ApplicationUndoManager.h"
#include "application/DataEditStatus.h"
#include "product/action/InitializeProgramDataAction.h"
#include "product/action/SetLibraryDataAction.h"
#include "product/action/SetProgramAuthorAction.h"
#include "product/action/SetProgramDataAction.h"
#include "product/action/SetProgramNameAction.h"
#include "product/data/DataCenter.h"

#include <functional>

using namespace x30417_data;
using namespace x30417_action;

namespace
{
class UndoActions : public pellix_test::SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        for (int slot = 0; slot < slotCount; ++slot)
        {
            auto& program = library().getProgram(slot);
            // Different values per slot make an action that touches the wrong slot show up in the
            // comparisons.
            program.setName("Old " + std::to_string(slot));
            program.getInformation().setProgrammer("Author " + juce::String(slot));
            program.getInformation().setComment("Comment " + juce::String(slot));
        }
    }

    // Returned by reference: tests read and change the live library, and must copy it into a
    // LibraryData to keep an earlier state.
    static LibraryData& library() { return DataCenter::getInstance()->getLibrary(); }
    static application::ApplicationUndoManager& undoManager()
    {
        return *application::ApplicationUndoManager::getInstance();
    }
    static application::DataEditStatus& editStatus() { return *application::DataEditStatus::getInstance(); }

    // Gives the action a transaction of its own; without that it would join the previous one and
    // be undone together with it. The undo manager takes over the raw pointer, so callers must not
    // delete it.
    static void perform(const char* transaction, juce::UndoableAction* action)
    {
        undoManager().beginNewTransaction(transaction);
        undoManager().perform(action);
    }
};

ProgramData programNamed(const std::string& name, const juce::String& programmer)
{
    ProgramData program;
    program.setName(name);
    program.getInformation().setProgrammer(programmer);
    program.getInformation().setComment("new comment");
    return program;
}

// One row of the action table. make returns a new action for the undo manager to take over;
// checkPerformed runs after perform and again after redo, so it may look only at the resulting
// state.
struct ActionCase
{
    const char* description;
    std::function<juce::UndoableAction*()> make;
    std::function<void()> checkPerformed;
    int units;
};
} // namespace

TEST_F(UndoActions, EveryActionPerformsUndoesAndRedoesWithTheEditStatus)
{
    // The lambdas run inside the loop, so an action is built from the library as it is then, not
    // as it was when the table was made.
    const ActionCase cases[] = {
        {"rename", [] { return new SetProgramNameAction(2, library().getProgram(2), "New Name"); },
         []
         {
             // A rename must leave the author alone, just as the author case below must leave the
             // name.
             EXPECT_EQ(library().getProgram(2).getName(), "New Name");
             EXPECT_EQ(library().getProgram(2).getInformation().getProgrammer(), "Author 2");
         },
         152},
        {"author", [] { return new SetProgramAuthorAction(2, library().getProgram(2), "山田 Taro"); },
         []
         {
             // fromUTF8 decodes the literal's bytes explicitly, so the check fails if the action
             // reads them in another encoding.
             EXPECT_EQ(library().getProgram(2).getInformation().getProgrammer(), juce::String::fromUTF8("山田 Taro"));
             EXPECT_EQ(library().getProgram(2).getName(), "Old 2");
         },
         152},
        {"initialise", [] { return new InitializeProgramDataAction(2); },
         []
         {
             // Initialising replaces the binary and empties the author but keeps the slot's
             // comment.
             EXPECT_EQ(library().getProgram(2).getBinary(), initProgramBinary);
             EXPECT_TRUE(library().getProgram(2).getInformation().getProgrammer().isEmpty());
             EXPECT_EQ(library().getProgram(2).getInformation().getComment(), "Comment 2");
         },
         132},
        {"set program", [] { return new SetProgramDataAction(2, programNamed("Pasted", "Someone")); },
         []
         {
             EXPECT_EQ(library().getProgram(2).getName(), "Pasted");
             EXPECT_EQ(library().getProgram(2).getInformation().getProgrammer(), "Someone");
             EXPECT_EQ(library().getProgram(2).getInformation().getComment(), "new comment");
         },
         260},
        {"set library",
         []
         {
             LibraryData received;
             for (int slot = 0; slot < slotCount; ++slot)
                 received.getProgram(slot).setName("Received " + std::to_string(slot));
             // The action needs its own copy of the library, because received ends with this
             // lambda.
             return new SetLibraryDataAction(received);
         },
         []
         {
             for (int slot = 0; slot < slotCount; ++slot)
                 EXPECT_EQ(library().getProgram(slot).getName(), "Received " + juce::String(slot));
             // The received programs have no author, so the old one has to go: whole programs are
             // replaced, not just their names.
             EXPECT_TRUE(library().getProgram(2).getInformation().getProgrammer().isEmpty());
         },
         3872},
    };

    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.description);
        // A copy of all slots, so that the check after undo also catches changes outside slot 2.
        const LibraryData original = library();
        // A flag left set by an earlier case would make undo return to edited, so history and flag
        // start fresh.
        undoManager().clearUndoHistory();
        editStatus().clearEdited();

        auto* action = testCase.make();
        // Measured before perform, since afterwards the action belongs to the undo manager.
        EXPECT_EQ(action->getSizeInUnits(), testCase.units);
        perform("Test", action);
        testCase.checkPerformed();
        EXPECT_TRUE(editStatus().isEdited());

        ASSERT_TRUE(undoManager().undo());
        for (int slot = 0; slot < slotCount; ++slot)
        {
            EXPECT_EQ(library().getProgram(slot).getBinary(), original.getProgram(slot).getBinary());
            EXPECT_EQ(library().getProgram(slot).getInformation().getProgrammer(),
                      original.getProgram(slot).getInformation().getProgrammer());
            EXPECT_EQ(library().getProgram(slot).getInformation().getComment(),
                      original.getProgram(slot).getInformation().getComment());
        }
        EXPECT_FALSE(editStatus().isEdited()) << "undo returns to the clear status it found";

        ASSERT_TRUE(undoManager().redo());
        testCase.checkPerformed();
        EXPECT_TRUE(editStatus().isEdited());

        // Puts the original library back for the next case.
        ASSERT_TRUE(undoManager().undo());
    }
}

TEST_F(UndoActions, UndoLeavesAnAlreadyEditedLibraryEdited)
{
    // The flag is set before the action runs, so undo has no clear state to return to.
    editStatus().setEdited();
    perform("ClearProgramData", new InitializeProgramDataAction(4));
    undoManager().undo();
    EXPECT_TRUE(editStatus().isEdited());
}

TEST_F(UndoActions, TheEditMarkCountsFromTheSavedStateAcrossUndoAndRedo)
{
    // Slot 0 is read at each call, so a rename starts from the name the previous step left.
    const auto rename = [](const char* name)
    { perform("PasteProgramName", new SetProgramNameAction(0, library().getProgram(0), name)); };
    rename("Saved");
    editStatus().clearEdited(); // what a save does

    // Undo moves away from what the file holds, redo comes back to it.
    struct Step
    {
        const char* description;
        std::function<void()> step;
        bool edited;
    };
    // The steps build on each other. The save marks position 1; undo goes to 0 (edited), redo back
    // to 1 (clear), the next edit to 2. Back at 0, Other replaces what could be redone, so
    // position 1 now holds another state and the saved one is out of reach: both 1 and 0 count as
    // edited. Saving at 0 moves the mark there, and the last redo leaves it again.
    const Step steps[] = {
        {"undo below the save", [] { undoManager().undo(); }, true},
        {"redo to the save", [] { undoManager().redo(); }, false},
        {"an edit after the save", [&] { rename("After"); }, true},
        {"its undo", [] { undoManager().undo(); }, false},
        {"undo below the save again", [] { undoManager().undo(); }, true},
        {"a new edit there: no way back to the save", [&] { rename("Other"); }, true},
        {"its undo", [] { undoManager().undo(); }, true},
        {"saved again", [] { editStatus().clearEdited(); }, false},
        {"redo after that save", [] { undoManager().redo(); }, true},
    };
    for (const auto& step : steps)
    {
        step.step();
        EXPECT_EQ(editStatus().isEdited(), step.edited) << step.description;
    }
}

TEST_F(UndoActions, RedoTakesTheStateBeforeAfresh)
{
    perform("LoadProgram", new SetProgramDataAction(5, programNamed("Loaded", "X")));
    undoManager().undo();

    // The slot changes by other means between undo and redo.
    library().getProgram(5).setName("Meanwhile");
    // Redo has to store Meanwhile as the state to return to. Reusing what the first perform stored
    // would bring back Old 5.
    undoManager().redo();
    undoManager().undo();
    EXPECT_EQ(library().getProgram(5).getName(), "Meanwhile");
}

TEST_F(UndoActions, TwoRenamesAreTwoTransactions)
{
    perform("PasteProgramName", new SetProgramNameAction(2, library().getProgram(2), "First"));
    // Built after the first rename has run, so the state it restores is First. The equal
    // transaction names must not merge the two.
    perform("PasteProgramName", new SetProgramNameAction(2, library().getProgram(2), "Second"));

    undoManager().undo();
    EXPECT_EQ(library().getProgram(2).getName(), "First");
    undoManager().undo();
    EXPECT_EQ(library().getProgram(2).getName(), "Old 2");
}

TEST_F(UndoActions, ClearOfThreeSlotsUndoesAsOneTransaction)
{
    // One transaction for three actions, unlike the fixture's perform, which opens one per action.
    undoManager().beginNewTransaction("ClearProgramData");
    for (const int slot : {1, 4, 9})
        undoManager().perform(new InitializeProgramDataAction(slot));
    for (const int slot : {1, 4, 9})
        EXPECT_EQ(library().getProgram(slot).getName(), "init");

    undoManager().undo();
    for (const int slot : {1, 4, 9})
        EXPECT_EQ(library().getProgram(slot).getName(), "Old " + juce::String(slot));
    EXPECT_FALSE(undoManager().canUndo());
    // The second and third action found the library already edited. Undone in reverse order, the
    // first one comes last and gets back to the clear state.
    EXPECT_FALSE(editStatus().isEdited());

    undoManager().redo();
    for (const int slot : {1, 4, 9})
        EXPECT_EQ(library().getProgram(slot).getName(), "init");
    EXPECT_TRUE(editStatus().isEdited());
}

TEST_F(UndoActions, OutOfRangeSlotChangesNothingInTheLibrary)
{
    const LibraryData original = library();
    // The error goes to standard output, so the capture spans both perform and undo; fetching the
    // text ends it before the checks.
    testing::internal::CaptureStdout();
    perform("LoadProgram", new SetProgramDataAction(14, programNamed("Stray", "X")));
    undoManager().undo();
    const auto output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("Program Number Error: 14\n"), std::string::npos);
    for (int slot = 0; slot < slotCount; ++slot)
        EXPECT_EQ(library().getProgram(slot).getBinary(), original.getProgram(slot).getBinary());
}

TEST_F(UndoActions, TwentyLibraryOpensCanAllBeUndone)
{
    for (int open = 0; open < 20; ++open)
    {
        LibraryData opened;
        opened.getProgram(0).setName("Open " + std::to_string(open));
        perform("Receive Library", new SetLibraryDataAction(opened));
    }
    // Walks back from the newest: undoing Open 19 must show Open 18, and the last undo the
    // fixture's Old 0.
    for (int open = 19; open >= 0; --open)
    {
        EXPECT_EQ(library().getProgram(0).getName(), "Open " + juce::String(open));
        ASSERT_TRUE(undoManager().undo()) << "open " << open;
    }
    EXPECT_EQ(library().getProgram(0).getName(), "Old 0");
    EXPECT_FALSE(undoManager().canUndo());
}

TEST_F(UndoActions, UnitBudgetDropsTheOldestTransactionsButKeepsTwenty)
{
    // 3872 units a replacement: 516 fit the budget of 2000000, the 517th pushes
    // out the oldest.
    const int fitting = application::ApplicationUndoManager::maxStoredUnits / 3872;
    // Ties budget and unit size together: if either changes, the counts in this test have to be
    // worked out again.
    ASSERT_EQ(fitting, 516);
    // Four more than fit: of the 520 replacements the first four drop out.
    for (int open = 0; open < fitting + 4; ++open)
        perform("Receive Library", new SetLibraryDataAction(LibraryData()));

    int undoable = 0;
    while (undoManager().undo())
        ++undoable;
    EXPECT_EQ(undoable, fitting);

    // Large transactions: 25 of 30 replacements (116160 units each) exceed the
    // budget, which alone would keep 17 of them; twenty are kept all the same.
    undoManager().clearUndoHistory();
    // Seventeen transactions take 1974720 units and an eighteenth would pass 2000000, so here the
    // minimum of twenty decides, at 2323200 units.
    for (int transaction = 0; transaction < 25; ++transaction)
    {
        undoManager().beginNewTransaction("Big");
        for (int i = 0; i < 30; ++i)
            undoManager().perform(new SetLibraryDataAction(LibraryData()));
    }
    undoable = 0;
    while (undoManager().undo())
        ++undoable;
    EXPECT_EQ(undoable, 20);
}
