// Comparing with the instrument, the automatic backups of received libraries,
// backing up before sending and verifying after it, on the started librarian
// with a virtual instrument.
#include "ScriptedPrompts.h"
#include "StartedLibrarian.h"
#include "VirtualInstrumentServices.h"
#include "application/ApplicationUndoManager.h"
#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "midi/MidiTrafficLog.h"
#include "product/application/FileDialogProcessor.h"
#include "product/data/DataCenter.h"
#include "product/file/LibraryBackups.h"
#include "product/file/LibraryFile.h"
#include "product/midi/MidiCommands.h"
#include "product/midi/VirtualPellixT9.h"
#include "product/preferences/PreferencesData.h"
#include "ui/SelectedProgramStatus.h"

using namespace x30417_midi;
using Kind = pellix_test::ScriptedPrompts::Kind;
using Choice = x30417_application::LibrarianPrompts::ComparisonChoice;

namespace
{
/** The started librarian holding what the virtual instrument holds, with two
    slots then changed in the library: A3's name and B3's VCO1. */
class TransferSafeguards : public ::testing::Test, protected pellix_test::VirtualInstrumentServices
{
protected:
    // Members are built in declaration order after the base class, so services(prompts) is handed
    // a prompts object that already exists. The slots are then filled by plain assignment, outside
    // the undo manager, which lets the tests expect an empty undo history until a command adds a
    // step.
    TransferSafeguards() : librarian(services(prompts))
    {
        chooseInstrumentPorts();
        for (int slot = 0; slot < 14; ++slot)
            library().getProgram(slot) = instrument.getProgram(slot);
        // Slots run from A1 to A7 and on from B1 to B7: slot 2 is A3, and slot 9 is B3 because 9 -
        // 7 = 2.
        library().getProgram(2).setName("Changed A3");
        library().getProgram(9) = VirtualPellixT9::alteredProgram(library().getProgram(9));
        // Neither changed slot is selected, so a comparison that went by the selection would give
        // itself away.
        ui::SelectedProgramStatus::getInstance()->setSelectedSlots({0});
    }

    static x30417_data::LibraryData& library() { return x30417_data::DataCenter::getInstance()->getLibrary(); }
    static juce::UndoManager& undo() { return *application::ApplicationUndoManager::getInstance(); }
    static x30417_preferences::PreferencesData& preferences()
    {
        return *x30417_preferences::PreferencesData::getInstance();
    }
    juce::Array<juce::File> backups() const
    {
        return x30417_file::LibraryBackups(librarian.getBackupsFolder()).getBackups();
    }

    // Uses EXPECT because an ASSERT macro returns without a value and does not compile in a
    // function that returns one. A failed read is recorded with the file's path, and the test goes
    // on with whatever was read.
    static x30417_data::LibraryData read(const juce::File& file)
    {
        x30417_data::LibraryData read;
        EXPECT_EQ(x30417_file::LibraryFileReader(read).read(file), 0) << file.getFullPathName();
        return read;
    }

    // Collects the slot numbers of the program dumps in the instrument's wire log, in order of
    // arrival. The space after "ProgramDump" in the prefix keeps requests out: "in: ProgramDump 9"
    // yields "9", while "in: ProgramDumpRequest 9" does not match.
    juce::StringArray dumpsWritten() const
    {
        juce::StringArray dumps;
        for (const auto& line : instrument.getWireLog())
            if (line.startsWith("in: ProgramDump ") && ! line.contains("Request"))
                dumps.add(line.fromLastOccurrenceOf(" ", false, false));
        return dumps;
    }

    // Stands before librarian so that it is there for the librarian's whole lifetime: built
    // earlier and destroyed later.
    pellix_test::ScriptedPrompts prompts;
    pellix_test::StartedLibrarian librarian;
};
} // namespace

TEST_F(TransferSafeguards, ComparingShowsTheSlotsSideBySideAndChangesNothingButTheBackup)
{
    prompts.comparisonAnswers = {Choice::close};
    compareWithInstrumentCommand();

    ASSERT_EQ(prompts.comparisons.size(), 1u);
    const auto& rows = prompts.comparisons[0];
    ASSERT_EQ(rows.size(), 14u);
    // Equal slots are checked too: they must be listed, with an empty list of differences.
    for (const auto& row : rows)
    {
        const auto expected = row.slot == 2   ? juce::StringArray{"name"}
                              : row.slot == 9 ? juce::StringArray{"VCO1"}
                                              : juce::StringArray();
        EXPECT_EQ(row.differences, expected) << row.slot;
    }
    // The left side is the library, the right side the instrument.
    EXPECT_EQ(rows[2].leftName, "Changed A3");
    EXPECT_EQ(rows[2].rightName, "Virtual A3");

    // A whole library was received for the comparison, yet the open one must show no trace of it:
    // no undo step, no edited mark, no file.
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(application::DataEditStatus::getInstance()->isEdited());
    EXPECT_FALSE(application::LastSavedFileStatus::getInstance()->hasFile());
    EXPECT_EQ(library().getProgram(2).getName(), "Changed A3");
    EXPECT_EQ(dumpsWritten(), juce::StringArray()) << "nothing written";

    const auto written = backups();
    ASSERT_EQ(written.size(), 1) << "the instrument's library is backed up";
    // The name tells which side was saved, since slot 2 of the library says "Changed A3".
    EXPECT_EQ(read(written[0]).getProgram(2).getName(), "Virtual A3");
}

TEST_F(TransferSafeguards, SendChangedWritesExactlyTheDifferingSlotsAfterTheWarningAndLeavesTheSelection)
{
    prompts.comparisonAnswers = {Choice::sendChanged, Choice::sendChanged};
    // The answers pair up with the two compares: the first chooses Send Changed and is stopped at
    // the warning, the second chooses it again and goes through.
    prompts.writeWarningAnswers = {false, true};
    compareWithInstrumentCommand();
    EXPECT_EQ(dumpsWritten(), juce::StringArray()) << "Cancel in the write warning sends nothing";

    instrument.clearWireLog();
    compareWithInstrumentCommand();
    EXPECT_EQ(dumpsWritten(), (juce::StringArray{"2", "9"}));
    EXPECT_EQ(instrument.getProgram(2).getName(), "Changed A3");
    EXPECT_EQ(instrument.getProgram(9).getBinary(), library().getProgram(9).getBinary());
    EXPECT_EQ(ui::SelectedProgramStatus::getInstance()->getSelectedSlots(), std::vector<int>{0});
    EXPECT_FALSE(undo().canUndo());

    // Now equal: Send Changed has nothing to send and asks nothing.
    prompts.comparisonAnswers = {Choice::sendChanged};
    // Taken just before the command so that the + 2 below counts this run alone; a write warning
    // would make it 3.
    const auto askedBefore = prompts.asked.size();
    instrument.clearWireLog();
    compareWithInstrumentCommand();
    EXPECT_EQ(prompts.comparisons.back().size(), 14u);
    for (const auto& row : prompts.comparisons.back())
        EXPECT_FALSE(row.differs()) << row.slot;
    EXPECT_EQ(prompts.askedKinds().back(), Kind::comparison);
    EXPECT_EQ(prompts.asked.size(), askedBefore + 2) << "the receive and the comparison only";
    EXPECT_EQ(dumpsWritten(), juce::StringArray());
}

TEST_F(TransferSafeguards, TakeFromInstrumentIsOneUndoStep)
{
    // A copy, since the command overwrites the slot it is compared with after the undo.
    const auto before = library().getProgram(9);
    prompts.comparisonAnswers = {Choice::takeFromInstrument};
    compareWithInstrumentCommand();
    EXPECT_EQ(library().getProgram(2).getName(), "Virtual A3");
    EXPECT_EQ(library().getProgram(9).getBinary(), instrument.getProgram(9).getBinary());
    EXPECT_EQ(undo().getUndoDescription(), "Take from Instrument");

    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(library().getProgram(2).getName(), "Changed A3");
    EXPECT_EQ(library().getProgram(9).getBinary(), before.getBinary());
    // The single undo has put back both A3 and B3. Anything left to undo would mean that the slots
    // had been taken in separate steps.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(TransferSafeguards, EveryReceivedLibraryIsBackedUpOnceAndAFailedReceiveIsNot)
{
    VirtualPellixT9::Faults faults;
    // Slots 0 to 3 come through before slot 4 is refused, so the receive ends with part of a
    // library, which must not become a backup.
    faults.refusedPrograms = {4};
    instrument.setFaults(faults);
    receiveLibraryCommand();
    EXPECT_TRUE(backups().isEmpty()) << "a failed receive leaves no backup";

    instrument.setFaults({});
    receiveLibraryCommand();
    receiveLibraryCommand();
    ASSERT_EQ(backups().size(), 1) << "the same library again is not written twice";
    EXPECT_EQ(read(backups()[0]).getProgram(13).getName(), "Virtual B7");

    // One altered program is enough to make the received library differ from the one already
    // backed up, which calls for a second file.
    instrument.setProgram(13, VirtualPellixT9::alteredProgram(instrument.getProgram(13)));
    receiveLibraryCommand();
    EXPECT_EQ(backups().size(), 2);
}

TEST_F(TransferSafeguards, ABackupFolderThatCannotBeWrittenDoesNotStopTheReceive)
{
    // The log is shared by the whole process, so entries of earlier tests have to go before the
    // notes are counted.
    auto& log = midi::MidiTrafficLog::shared();
    log.clear();
    ASSERT_TRUE(librarian.getBackupsFolder().getParentDirectory().createDirectory());
    // A plain file under the folder's own name keeps the folder from being created. Its parent
    // must exist for the file to be written.
    ASSERT_TRUE(librarian.getBackupsFolder().replaceWithText("in the way"));

    receiveLibraryCommand();
    EXPECT_EQ(library().getProgram(2).getName(), "Virtual A3");
    EXPECT_EQ(undo().getUndoDescription(), "Receive Library");
    log.collect();
    juce::StringArray notes;
    for (const auto& entry : log.getEntries())
        if (entry.note.isNotEmpty())
            notes.add(entry.note);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].startsWith("The backup was not written: ")) << notes[0];
}

TEST_F(TransferSafeguards, BackUpBeforeSendingKeepsWhatTheInstrumentHeldAndAFailedReceiveSendsNothing)
{
    // With the write warning off, the sends below need no scripted answer for it.
    preferences().setBool("WarnBeforeWriting", false);
    preferences().setBool("BackupBeforeSending", true);

    VirtualPellixT9::Faults faults;
    // The backup is a receive that runs ahead of the send, so refusing slot 4 makes it fail while
    // nothing has been written yet.
    faults.refusedPrograms = {4};
    instrument.setFaults(faults);
    sendLibraryCommand();
    EXPECT_EQ(dumpsWritten(), juce::StringArray()) << "no backup, no send";
    EXPECT_TRUE(backups().isEmpty());

    instrument.setFaults({});
    instrument.clearWireLog();
    sendLibraryCommand();
    ASSERT_EQ(backups().size(), 1);
    EXPECT_EQ(read(backups()[0]).getProgram(2).getName(), "Virtual A3") << "taken before the first dump";
    EXPECT_EQ(instrument.getProgram(2).getName(), "Changed A3");
    const auto wire = instrument.getWireLog();
    // StringArray::indexOf compares whole lines, so "in: ProgramDump 0" cannot hit a request. The
    // request for the last slot, 13, must precede the first dump: the instrument is read to the
    // end before slot 0 is overwritten.
    EXPECT_LT(wire.indexOf("in: ProgramDumpRequest 13"), wire.indexOf("in: ProgramDump 0"));

    // With the folder blocked the send stops and says why.
    backups()[0].getParentDirectory().deleteRecursively();
    // This works only after the real folder has been deleted, as a file cannot take the name of an
    // existing folder.
    ASSERT_TRUE(librarian.getBackupsFolder().replaceWithText("in the way"));
    library().getProgram(3).setName("Not sent");
    instrument.clearWireLog();
    sendLibraryCommand();
    EXPECT_EQ(dumpsWritten(), juce::StringArray());
    EXPECT_EQ(prompts.askedKinds().back(), Kind::message);
    EXPECT_TRUE(prompts.asked.back().text.startsWith("The instrument's programs could not be backed up"));
}

TEST_F(TransferSafeguards, VerificationPassesAgainstTheHonestInstrumentAndNamesTheSlotAgainstAFaultyOne)
{
    preferences().setBool("WarnBeforeWriting", false);
    sendLibraryCommand();
    EXPECT_NE(prompts.askedKinds().back(), Kind::message) << "off by default";

    preferences().setBool("VerifyAfterSending", true);
    sendLibraryCommand();
    ASSERT_EQ(prompts.askedKinds().back(), Kind::message);
    EXPECT_EQ(prompts.asked.back().title, "Verify After Sending");
    EXPECT_EQ(prompts.asked.back().text, "Verified.");

    VirtualPellixT9::Faults faults;
    faults.alteredPrograms = {9};
    instrument.setFaults(faults);
    sendLibraryCommand();
    EXPECT_EQ(prompts.asked.back().text, "These slots on the instrument differ from what was sent: B3");

    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({2, 9});
    sendSelectedProgramsCommand();
    EXPECT_EQ(prompts.asked.back().text, "These slots on the instrument differ from what was sent: B3");
    // The instrument still alters slot 9, yet sending slot 2 alone passes: verification covers the
    // slots that were sent, not the whole instrument.
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots({2});
    sendSelectedProgramsCommand();
    EXPECT_EQ(prompts.asked.back().text, "Verified.");
}

TEST_F(TransferSafeguards, OpenBackupListsTheNewestFirstAndOpensLikeAnyLibrary)
{
    receiveLibraryCommand();
    ASSERT_EQ(backups().size(), 1);
    const auto newest = backups()[0];
    // The copies carry names with a date long past, to stand behind the backup just received. All
    // three files have the same contents, so whichever is chosen brings back the same library.
    ASSERT_TRUE(newest.copyFileTo(newest.getSiblingFile("2000-01-01 00-00-00.plxlib")));
    ASSERT_TRUE(newest.copyFileTo(newest.getSiblingFile("2000-01-01 00-00-00 (2).plxlib")));
    // getBackups puts the newest last, whereas the prompt's text below starts with it.
    ASSERT_EQ(backups().getLast(), newest);
    library().getProgram(0).setName("Edited");
    prompts.alertAnswers = {application::Prompts::no}; // do not save the changes
    prompts.chosenFiles = {backups()[0]};

    ASSERT_TRUE(x30417_application::FileDialogProcessor().openBackupWithDialog());
    // The transfer entry belongs to the receive at the top. The question about unsaved changes
    // then comes before the list of backups.
    EXPECT_EQ(prompts.askedKinds(), (std::vector<Kind>{Kind::transfer, Kind::yesNoCancel, Kind::backup}));
    EXPECT_EQ(prompts.asked.back().text,
              newest.getFileName() + "\n2000-01-01 00-00-00 (2).plxlib\n2000-01-01 00-00-00.plxlib");
    EXPECT_EQ(library().getProgram(0).getName(), "Virtual A1");
    EXPECT_TRUE(undo().canUndo());
}
