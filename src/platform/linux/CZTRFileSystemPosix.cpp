/*
 * Carries out file replacement with single POSIX calls, keeping no state between them. A caller
 * creates a file, fills it with writeAllAndFlush, sets its rights and then renames it over the
 * target; that order keeps unfinished content out of the target. Failures come back as false,
 * except in the two rights functions, which report nothing.
 */
#include "platform/CZTRFileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CZTRFileSystem
{
bool hasWriteAccess(const juce::File& file) { return ::access(file.getFullPathName().toRawUTF8(), W_OK) == 0; }

bool createExclusively(const juce::File& file, bool& nameTaken)
{
    // With O_EXCL the existence check and the creation are one step, and even a dangling link
    // counts as a taken name.
    const int fd = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    nameTaken = fd < 0 && errno == EEXIST;
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool writeAllAndFlush(const juce::File& file, const void* data, size_t size)
{
    // Without O_CREAT a missing file fails here; O_TRUNC discards the old content before the first
    // write.
    const int fd = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;

    const auto* bytes = static_cast<const char*>(data);
    bool ok = true;
    while (size > 0)
    {
        const auto written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            ok = false;
            break;
        }
        // A write may be partial: 4 of 10 bytes taken leaves 6 for the next round.
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    // A full disk may only show when the data reaches it.
    ok = ::fsync(fd) == 0 && ok;
    // close comes first in the condition so that it runs even after a failure.
    return ::close(fd) == 0 && ok;
}

bool replace(const juce::File& source, const juce::File& target)
{
    // rename fails across file systems, so both must share one.
    return ::rename(source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
}

void copyAccessRights(const juce::File& from, const juce::File& to)
{
    struct stat info;
    if (::stat(from.getFullPathName().toRawUTF8(), &info) == 0)
        ::chmod(to.getFullPathName().toRawUTF8(), info.st_mode & 07777);
}

void giveNewFileAccessRights(const juce::File& file)
{
    // The mask can only be read by setting it; 022 gives 0644.
    const auto mask = ::umask(0);
    ::umask(mask);
    ::chmod(file.getFullPathName().toRawUTF8(), static_cast<mode_t>(0666) & ~mask);
}

Entry describeEntry(const juce::File& file)
{
    Entry entry;
    struct stat status
    {
    };
    // lstat describes the link itself, so a link to a folder has isFolder false.
    if (::lstat(file.getFullPathName().toRawUTF8(), &status) != 0)
        return entry;
    entry.exists = true;
    entry.isLink = S_ISLNK(status.st_mode);
    entry.isFolder = S_ISDIR(status.st_mode);
    entry.isHidden = file.getFileName().startsWithChar('.');
    entry.device = static_cast<juce::uint64>(status.st_dev);
    entry.node = static_cast<juce::uint64>(status.st_ino);
    return entry;
}
} // namespace CZTRFileSystem
