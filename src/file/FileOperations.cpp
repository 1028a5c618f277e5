#include "file/FileOperations.h"

#include "file/FileResult.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file
{
namespace
{
// POSIX file calls: the only operating-system-specific code of the file layer.
class LocalFileOperations final : public FileOperations
{
public:
    bool hasWriteAccess(const juce::File& file) override
    {
        return ::access(file.getFullPathName().toRawUTF8(), W_OK) == 0;
    }

    juce::File createUniqueFile(const juce::File& folder, const juce::String& prefix,
                                const juce::String& suffix) override
    {
        auto& random = juce::Random::getSystemRandom();
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const auto candidate = folder.getChildFile(prefix + juce::String::toHexString(random.nextInt64()) + suffix);
            const int fd = ::open(candidate.getFullPathName().toRawUTF8(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
            if (fd >= 0)
            {
                ::close(fd);
                return candidate;
            }
            if (errno != EEXIST)
                break;
        }
        return {};
    }

    bool writeAll(const juce::File& file, const void* data, size_t size) override
    {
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
            bytes += written;
            size -= static_cast<size_t>(written);
        }
        // A full disk may only show when the data reaches it.
        ok = ::fsync(fd) == 0 && ok;
        return ::close(fd) == 0 && ok;
    }

    bool moveOver(const juce::File& source, const juce::File& target) override
    {
        return ::rename(source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    }

    bool copyContent(const juce::File& source, const juce::File& target) override
    {
        juce::MemoryBlock content;
        return source.loadFileAsData(content) && writeAll(target, content.getData(), content.getSize());
    }

    bool deleteFile(const juce::File& file) override { return file.deleteFile(); }

    void giveNewFilePermissions(const juce::File& file) override
    {
        const auto mask = ::umask(0);
        ::umask(mask);
        ::chmod(file.getFullPathName().toRawUTF8(), static_cast<mode_t>(0666) & ~mask);
    }

    void copyPermissions(const juce::File& from, const juce::File& to) override
    {
        struct stat info;
        if (::stat(from.getFullPathName().toRawUTF8(), &info) == 0)
            ::chmod(to.getFullPathName().toRawUTF8(), info.st_mode & 07777);
    }
};
} // namespace

FileOperations& FileOperations::local()
{
    static LocalFileOperations operations;
    return operations;
}

int writeFileReplacingSafely(const juce::File& requestedTarget, const juce::MemoryBlock& bytes,
                             FileOperations& operations)
{
    const auto target = requestedTarget.isSymbolicLink() ? requestedTarget.getLinkedTarget() : requestedTarget;
    const bool replacing = target.exists();

    if (replacing && (target.isDirectory() || ! operations.hasWriteAccess(target)))
        return WriteErrorDeleteFile;

    const auto temporary =
        operations.createUniqueFile(target.getParentDirectory(), "." + target.getFileName() + ".", ".tmp");
    if (temporary == juce::File())
        return WriteErrorOpenFile;

    if (! operations.writeAll(temporary, bytes.getData(), bytes.getSize()))
    {
        operations.deleteFile(temporary);
        return WriteErrorWriteData;
    }

    // The temporary file is private; the result gets the permissions the
    // replaced file had, or those of any newly created file.
    if (replacing)
        operations.copyPermissions(target, temporary);
    else
        operations.giveNewFilePermissions(temporary);

    if (! operations.moveOver(temporary, target))
    {
        operations.deleteFile(temporary);
        return WriteErrorWriteData;
    }
    return WriteErrorNoError;
}
} // namespace file
