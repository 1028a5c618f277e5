#pragma once

#include "file/FileOperations.h"

namespace pellix_test
{
/** File operations on the local file system that fail where a test asks them
    to (the tests run as root, for whom file modes mean nothing). */
struct FailingFileOperations : file::FileOperations
{
    bool denyWriteAccess = false, failCreate = false, failWrite = false, failMove = false;
    /** When not negative: this many writes succeed, every later one fails. */
    int writesBeforeFailing = -1;

    bool hasWriteAccess(const juce::File& f) override { return ! denyWriteAccess && local().hasWriteAccess(f); }
    juce::File createUniqueFile(const juce::File& folder, const juce::String& p, const juce::String& s) override
    {
        return failCreate ? juce::File() : local().createUniqueFile(folder, p, s);
    }
    bool writeAll(const juce::File& f, const void* d, size_t n) override
    {
        const auto fails = failWrite || writesBeforeFailing == 0;
        if (writesBeforeFailing > 0)
            --writesBeforeFailing;
        if (fails)
        {
            local().writeAll(f, d, n / 2); // a partial write, as on a full disk
            return false;
        }
        return local().writeAll(f, d, n);
    }
    bool moveOver(const juce::File& a, const juce::File& b) override { return ! failMove && local().moveOver(a, b); }
    bool copyContent(const juce::File& a, const juce::File& b) override { return local().copyContent(a, b); }
    bool deleteFile(const juce::File& f) override { return local().deleteFile(f); }
    void copyPermissions(const juce::File& a, const juce::File& b) override { local().copyPermissions(a, b); }
    void giveNewFilePermissions(const juce::File& f) override { local().giveNewFilePermissions(f); }
};
} // namespace pellix_test
