/*
 * Guards transfers to and from the instrument with backups and a read-back check. The two backup
 * functions share writeBackup, which logs a failure, and each turns its status into a yes or no
 * for the caller. The check reads the sent slots back and compares them with the library that was
 * sent, so it has to run after the transfer, while the backup before sending has to run ahead of
 * it.
 */
#include "product/midi/TransferSafeguards.h"

#include "midi/MidiTrafficLog.h"
#include "platform/CZTRResource.h"
#include "product/application/LibrarianPrompts.h"
#include "product/file/LibraryBackups.h"
#include "product/midi/MidiCommunicationManager.h"
#include "product/preferences/PreferencesData.h"

#include <algorithm>

namespace x30417_midi
{
namespace
{
// A key that was never stored counts as off. registerPreferenceDefaults sets neither of the two
// keys asked for here, so both safeguards stay off until something stores a value.
bool isOn(const char* key) { return x30417_preferences::PreferencesData::getInstance()->getBool(key, false); }

/** The backup, or the reason it failed. */
x30417_file::LibraryBackups::Result writeBackup(const x30417_data::LibraryData& library)
{
    // Only the failed status is treated as an error; any other outcome counts as backed up.
    auto result = x30417_file::LibraryBackups().backUp(library);
    if (result.status == x30417_file::LibraryBackups::Result::Status::failed)
        midi::MidiTrafficLog::shared().addNote(getLocalizedString("BackupFailed").replace("%1", result.error));
    return result;
}

/** The slots whose 80 bytes differ between what was sent and what was read back. */
std::vector<int> findUnverifiedSlots(const std::vector<int>& slots, const x30417_data::LibraryData& sent,
                                     const x30417_data::LibraryData& readBack)
{
    std::vector<int> differing;
    // The result keeps the order of the slots passed in, and a slot listed twice can be reported
    // twice.
    for (const int slot : slots)
        if (sent.getProgram(slot).getBinary() != readBack.getProgram(slot).getBinary())
            differing.push_back(slot);
    return differing;
}
} // namespace

bool backUpReceivedLibrary(const x30417_data::LibraryData& received)
{
    return writeBackup(received).status != x30417_file::LibraryBackups::Result::Status::failed;
}

bool backUpBeforeSending()
{
    if (! isOn("BackupBeforeSending"))
        return true;
    x30417_data::LibraryData instrument;
    // A nonzero result stops the send before any backup is tried.
    if (MidiCommunicationManager::getInstance()->receiveLibrary(instrument) != 0)
        return false;
    const auto backup = writeBackup(instrument);
    if (backup.status != x30417_file::LibraryBackups::Result::Status::failed)
        return true;
    x30417_application::getPrompts().showMessage(getLocalizedString("CommonErrorDialogTitle"),
                                                 getLocalizedString("BackupBeforeSendingFailed") + "\n" + backup.error);
    return false;
}

void verifyAfterSending(const std::vector<int>& slots, const x30417_data::LibraryData& sent)
{
    // With no slots there is nothing to compare, so no "passed" message appears either.
    if (! isOn("VerifyAfterSending") || slots.empty())
        return;
    auto& prompts = x30417_application::getPrompts();
    const auto title = getLocalizedString("VerifyTitle");
    x30417_data::LibraryData readBack;
    // A failed read-back says nothing about what was stored, so it gets its own message and no
    // comparison is made.
    if (MidiCommunicationManager::getInstance()->readBackPrograms(slots, readBack) != 0)
    {
        prompts.showMessage(title, getLocalizedString("VerifyNotRead"));
        return;
    }
    const auto differing = findUnverifiedSlots(slots, sent, readBack);
    if (differing.empty())
    {
        prompts.showMessage(title, getLocalizedString("VerifyPassed"));
        return;
    }
    juce::StringArray labels;
    for (const int slot : differing)
        labels.add(x30417_data::getSlotLabel(slot));
    prompts.showMessage(title, getLocalizedString("VerifyDifferent").replace("%1", labels.joinIntoString(", ")));
}
} // namespace x30417_midi
