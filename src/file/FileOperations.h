#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace file
{
/** The file-system operations that saving and installing need. Production code
    uses the local file system; tests substitute implementations that fail, so
    that every failure path is exercised (file modes mean nothing to root). */
class FileOperations
{
public:
    virtual ~FileOperations() = default;

    /** Whether an existing file may be replaced by the current user. */
    virtual bool hasWriteAccess(const juce::File& file) = 0;

    /** Creates a new file with a unique name in a folder, exclusively (never an
        existing file, never through a symbolic link) and readable and writable
        by the user only. Returns the file, or a default File on failure. */
    virtual juce::File createUniqueFile(const juce::File& folder, const juce::String& prefix,
                                        const juce::String& suffix) = 0;

    /** Writes all bytes to an existing file, replacing its content; false on any
        failure, including a failure to flush. */
    virtual bool writeAll(const juce::File& file, const void* data, size_t size) = 0;

    /** Moves a file over another in one step (the target is never missing). */
    virtual bool moveOver(const juce::File& source, const juce::File& target) = 0;

    /** Copies one file's bytes into an existing file. */
    virtual bool copyContent(const juce::File& source, const juce::File& target) = 0;

    virtual bool deleteFile(const juce::File& file) = 0;

    /** Gives a file the permissions of another. */
    virtual void copyPermissions(const juce::File& from, const juce::File& to) = 0;

    /** Gives a file the permissions a newly created file gets (the umask applies). */
    virtual void giveNewFilePermissions(const juce::File& file) = 0;

    /** The local file system. */
    static FileOperations& local();
};

/** Writes bytes to a file so that a failure never loses what was there: the
    bytes go to a new file beside the target, which then replaces the target in
    one step. A symbolic link is written through to the file it points at, and a
    replaced file keeps its permissions.

    Returns a write result code: 1 when an existing target may not be replaced
    (it is left as it was), 2 when no file can be created beside it, 3 when
    writing fails (the previous file is still there). */
int writeFileReplacingSafely(const juce::File& target, const juce::MemoryBlock& bytes,
                             FileOperations& operations = FileOperations::local());
} // namespace file
