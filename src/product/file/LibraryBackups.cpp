#include "product/file/LibraryBackups.h"

#include "file/FileResult.h"
#include "platform/CZTRUserFolders.h"
#include "product/file/LibraryFile.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace x30417_file
{
namespace
{
const juce::String extension(".plxlib");
// 'd' stands for a digit; every other character must match itself.
const juce::String stampPattern("dddd-dd-dd dd-dd-dd");

struct Backup
{
    juce::File file;
    juce::String stamp; // fixed-width digits, so text order is time order
    int number = 1;     // the number in brackets; none counts as 1
};

bool isStamp(const juce::String& text)
{
    if (text.length() != stampPattern.length())
        return false;
    for (int i = 0; i < text.length(); ++i)
    {
        const auto expected = stampPattern[i];
        if (expected == 'd' ? ! juce::CharacterFunctions::isDigit(text[i]) : text[i] != expected)
            return false;
    }
    return true;
}

// Only the names backUp() writes: a stamp, then nothing or " (N)" with N from 2
// and no leading zero, then the extension.
std::optional<Backup> parseBackupName(const juce::File& file)
{
    const auto name = file.getFileName();
    if (! name.endsWith(extension))
        return std::nullopt;
    const auto stem = name.dropLastCharacters(extension.length());
    Backup backup{file, stem.substring(0, stampPattern.length()), 1};
    if (! isStamp(backup.stamp))
        return std::nullopt;

    const auto suffix = stem.substring(stampPattern.length());
    if (suffix.isEmpty())
        return backup;
    if (! suffix.startsWith(" (") || ! suffix.endsWith(")"))
        return std::nullopt;
    const auto digits = suffix.substring(2, suffix.length() - 1);
    if (digits.isEmpty() || digits.length() > 9 || ! digits.containsOnly("0123456789") || digits[0] == '0')
        return std::nullopt;
    backup.number = digits.getIntValue();
    if (backup.number < 2)
        return std::nullopt;
    return backup;
}

juce::String makeBackupName(const juce::String& stamp, int number)
{
    return stamp + (number > 1 ? " (" + juce::String(number) + ")" : juce::String()) + extension;
}

// Built from the fields rather than strftime, so no locale can change the digits.
juce::String makeStamp(juce::Time when)
{
    return juce::String::formatted("%04d-%02d-%02d %02d-%02d-%02d", when.getYear(), when.getMonth() + 1,
                                   when.getDayOfMonth(), when.getHours(), when.getMinutes(), when.getSeconds());
}

std::vector<Backup> findBackups(const juce::File& folder)
{
    std::vector<Backup> backups;
    if (! folder.isDirectory())
        return backups;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false))
        if (auto backup = parseBackupName(file))
            backups.push_back(*backup);
    std::sort(backups.begin(), backups.end(),
              [](const Backup& a, const Backup& b)
              { return a.stamp != b.stamp ? a.stamp < b.stamp : a.number < b.number; });
    return backups;
}

bool isSameProgram(const x30417_data::ProgramData& a, const x30417_data::ProgramData& b)
{
    return a.getBinary() == b.getBinary() && a.getInformation().getProgrammer() == b.getInformation().getProgrammer() &&
           a.getInformation().getComment() == b.getInformation().getComment();
}

bool holdsLibrary(const juce::File& file, const x30417_data::LibraryData& library)
{
    x30417_data::LibraryData stored;
    if (LibraryFileReader(stored).read(file) != file::ReadErrorNoError)
        return false;
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
        if (! isSameProgram(stored.getProgram(slot), library.getProgram(slot)))
            return false;
    return true;
}

juce::String describeWriteFailure(int result, const juce::File& file)
{
    switch (result)
    {
    case file::WriteErrorDeleteFile:
        return "may not replace " + file.getFullPathName();
    case file::WriteErrorOpenFile:
        return "cannot create a file in " + file.getParentDirectory().getFullPathName();
    default:
        return "cannot write " + file.getFullPathName();
    }
}
} // namespace

juce::File LibraryBackups::getDefaultFolder()
{
    const auto base = CZTRUserFolders::localData();
    return base.getChildFile("VAKRA").getChildFile("VAKRA Pellix T9 Librarian").getChildFile("Backups");
}

LibraryBackups::LibraryBackups(juce::File backupFolder, file::FileOperations& fileOperations)
    : folder(std::move(backupFolder)), operations(&fileOperations)
{
}

LibraryBackups::Result LibraryBackups::backUp(const x30417_data::LibraryData& library, juce::Time when)
{
    Result result;
    if (const auto created = folder.createDirectory(); created.failed())
    {
        result.error = "cannot create the folder " + folder.getFullPathName() + ": " + created.getErrorMessage();
        return result;
    }

    const auto existing = findBackups(folder);
    if (! existing.empty() && holdsLibrary(existing.back().file, library))
    {
        result.status = Result::Status::unchanged;
        result.file = existing.back().file;
        return result;
    }

    // One past the highest number of this second, so the new backup is the
    // newest even when an earlier one of the same second was deleted.
    const auto stamp = makeStamp(when);
    int number = 1;
    for (const auto& backup : existing)
        if (backup.stamp == stamp)
            number = std::max(number, backup.number + 1);
    auto target = folder.getChildFile(makeBackupName(stamp, number));
    // A folder, a dangling link or any other entry may hold the name too; the
    // writer would write through a link.
    while (target.exists() || target.isSymbolicLink())
        target = folder.getChildFile(makeBackupName(stamp, ++number));

    if (const auto written = LibraryFileWriter(library, *operations).write(target); written != file::WriteErrorNoError)
    {
        result.error = describeWriteFailure(written, target);
        return result;
    }
    result.status = Result::Status::written;
    result.file = target;

    // The backup just written is spared even when a clock set back makes it
    // the oldest: the caller is told it exists.
    auto backups = findBackups(folder);
    auto excess = static_cast<int>(backups.size()) - maximumKept;
    for (auto it = backups.begin(); excess > 0 && it != backups.end(); ++it)
    {
        if (it->file == target)
            continue;
        operations->deleteFile(it->file);
        --excess;
    }
    return result;
}

juce::Array<juce::File> LibraryBackups::getBackups() const
{
    juce::Array<juce::File> files;
    for (const auto& backup : findBackups(folder))
        files.add(backup.file);
    return files;
}

const juce::File& LibraryBackups::getFolder() const noexcept { return folder; }
juce::String LibraryBackups::describe(const juce::File& backup)
{
    auto text = backup.getFileNameWithoutExtension();
    if (parseBackupName(backup))
        text = text.substring(0, 13) + ":" + text.substring(14, 16) + ":" + text.substring(17);
    return text;
}
} // namespace x30417_file
