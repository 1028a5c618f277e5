#pragma once

#include "file/FileOperations.h"
#include "product/data/LibraryData.h"

#include <juce_core/juce_core.h>

namespace x30417_file
{
/** Keeps every library received from the instrument as an ordinary library file
    in a backups folder, so that a library overwritten on the instrument can be
    found again. It only writes files; the open document is never touched. */
class LibraryBackups
{
public:
    static constexpr int maximumKept = 100;

    /** $XDG_DATA_HOME/VAKRA/VAKRA Pellix T9 Librarian/Backups when XDG_DATA_HOME
        names an absolute folder, else ~/.local/share/VAKRA/VAKRA Pellix T9
        Librarian/Backups. The folder is not created here. */
    static juce::File getDefaultFolder();

    explicit LibraryBackups(juce::File folder = getDefaultFolder(),
                            file::FileOperations& operations = file::FileOperations::local());

    struct Result
    {
        enum class Status
        {
            written,
            unchanged,
            failed
        };
        Status status = Status::failed;
        juce::File file;    ///< the backup written, or the newest one when unchanged
        juce::String error; ///< a short English reason for the log when failed
    };

    /** Writes the library as a new backup named after `when` in local time,
        "YYYY-MM-DD HH-MM-SS.plxlib", with " (2)", " (3)" ... when that second
        already has a backup. The folder and its parents are created when
        missing. Nothing is written when the newest backup reads back as the same
        library (binaries, programmers and comments); an unreadable newest backup
        counts as different. After writing, the oldest backups beyond
        maximumKept are deleted. A failed write leaves no partial backup. */
    Result backUp(const x30417_data::LibraryData& library, juce::Time when = juce::Time::getCurrentTime());

    /** The backups in the folder, oldest first: by the time in the name, then by
        the number in brackets (none counts as 1). Files named otherwise are not
        backups and are never compared or deleted. */
    juce::Array<juce::File> getBackups() const;

    const juce::File& getFolder() const noexcept;

    /** A backup's date and time as a user reads them: the name without its
        extension, the time's dashes made colons ("2027-01-04 21:02:07 (2)").
        Another name comes back without its extension. */
    static juce::String describe(const juce::File& backup);

private:
    juce::File folder;
    file::FileOperations* operations;
};
} // namespace x30417_file
