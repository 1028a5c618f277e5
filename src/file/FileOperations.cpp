/*
 * Carries out file operations on the disk, mostly by handing them to the platform layer, and
 * combines them into a write that replaces a file. That write checks the target, fills a new file
 * beside it, sets the permissions and moves it over the target, in that order. The target's
 * content is not touched before the last step, and when filling or moving fails the temporary file
 * is deleted.
 */
#include "file/FileOperations.h"

#include "file/FileResult.h"

#include "platform/CZTRFileSystem.h"

namespace file
{
namespace
{
// The operating system's file calls, through the platform layer.
class LocalFileOperations final : public FileOperations
{
public:
    bool hasWriteAccess(const juce::File& file) override { return CZTRFileSystem::hasWriteAccess(file); }

    juce::File createUniqueFile(const juce::File& folder, const juce::String& prefix,
                                const juce::String& suffix) override
    {
        auto& random = juce::Random::getSystemRandom();
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const auto candidate = folder.getChildFile(prefix + juce::String::toHexString(random.nextInt64()) + suffix);
            bool nameTaken = false;
            if (CZTRFileSystem::createExclusively(candidate, nameTaken))
                return candidate;
            // Only a taken name is worth another random try; other failures, such as a folder that
            // can't be written, would just repeat.
            if (! nameTaken)
                break;
        }
        return {};
    }

    bool writeAll(const juce::File& file, const void* data, size_t size) override
    {
        return CZTRFileSystem::writeAllAndFlush(file, data, size);
    }

    bool moveOver(const juce::File& source, const juce::File& target) override
    {
        return CZTRFileSystem::replace(source, target);
    }

    bool copyContent(const juce::File& source, const juce::File& target) override
    {
        juce::MemoryBlock content;
        // The source is read in full first, so a failed read leaves the target as it was.
        return source.loadFileAsData(content) && writeAll(target, content.getData(), content.getSize());
    }

    bool deleteFile(const juce::File& file) override { return file.deleteFile(); }

    void giveNewFilePermissions(const juce::File& file) override { CZTRFileSystem::giveNewFileAccessRights(file); }

    void copyPermissions(const juce::File& from, const juce::File& to) override
    {
        CZTRFileSystem::copyAccessRights(from, to);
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
    // Moving onto the link itself would replace the link, not the file it points at.
    const auto target = requestedTarget.isSymbolicLink() ? requestedTarget.getLinkedTarget() : requestedTarget;
    const bool replacing = target.exists();

    if (replacing && (target.isDirectory() || ! operations.hasWriteAccess(target)))
        return WriteErrorDeleteFile;

    // Same folder, so the move need not cross volumes; song.txt gives .song.txt. plus random hex
    // digits and .tmp.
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

    // Comes after the permissions, so that they are dealt with before the file appears under the
    // target name.
    if (! operations.moveOver(temporary, target))
    {
        operations.deleteFile(temporary);
        return WriteErrorWriteData;
    }
    return WriteErrorNoError;
}
} // namespace file
