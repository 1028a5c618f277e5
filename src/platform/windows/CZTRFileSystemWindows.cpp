#include "platform/CZTRFileSystem.h"

#include <windows.h>

namespace CZTRFileSystem
{
namespace
{
const wchar_t* pathOf(const juce::File& file) { return file.getFullPathName().toWideCharPointer(); }

/** Closes a handle when it goes. */
struct ScopedHandle
{
    explicit ScopedHandle(HANDLE h) : handle(h) {}
    ~ScopedHandle()
    {
        if (valid())
            ::CloseHandle(handle);
    }
    bool valid() const { return handle != INVALID_HANDLE_VALUE; }
    bool close()
    {
        const bool ok = ::CloseHandle(handle) != 0;
        handle = INVALID_HANDLE_VALUE;
        return ok;
    }
    HANDLE handle;
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
};
} // namespace

bool hasWriteAccess(const juce::File& file)
{
    const auto attributes = ::GetFileAttributesW(pathOf(file));
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return false;
    // The rights of the user and a program holding the file without sharing
    // it both show in whether it opens for writing.
    ScopedHandle opened(::CreateFileW(pathOf(file), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    return opened.valid();
}

bool createExclusively(const juce::File& file, bool& nameTaken)
{
    // A new file takes the access rights its folder hands down: in the user's
    // own folders, the user's alone. CREATE_NEW never opens an existing name.
    ScopedHandle created(
        ::CreateFileW(pathOf(file), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    const auto error = ::GetLastError();
    nameTaken = ! created.valid() && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS);
    return created.valid();
}

bool writeAllAndFlush(const juce::File& file, const void* data, size_t size)
{
    ScopedHandle opened(
        ::CreateFileW(pathOf(file), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (! opened.valid())
        return false;

    const auto* bytes = static_cast<const char*>(data);
    bool ok = true;
    while (size > 0 && ok)
    {
        const auto chunk = static_cast<DWORD>(juce::jmin(size, static_cast<size_t>(1) << 30));
        DWORD written = 0;
        ok = ::WriteFile(opened.handle, bytes, chunk, &written, nullptr) != 0 && written > 0;
        bytes += written;
        size -= written;
    }
    // A full disk may only show when the data reaches it.
    ok = ::FlushFileBuffers(opened.handle) != 0 && ok;
    return opened.close() && ok;
}

bool replace(const juce::File& source, const juce::File& target)
{
    // ReplaceFileW swaps the new file in and keeps the replaced file's
    // attributes and access rights; with no target yet, a move that returns
    // only once the move is on the disk.
    if (::GetFileAttributesW(pathOf(target)) != INVALID_FILE_ATTRIBUTES)
        return ::ReplaceFileW(pathOf(target), pathOf(source), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                              nullptr) != 0;
    return ::MoveFileExW(pathOf(source), pathOf(target), MOVEFILE_WRITE_THROUGH) != 0;
}

// ReplaceFileW already gives the new file the replaced file's attributes and
// access rights.
void copyAccessRights(const juce::File&, const juce::File&) {}

// A new file already has what its folder hands down, as any new file there.
void giveNewFileAccessRights(const juce::File&) {}

Entry describeEntry(const juce::File& file)
{
    Entry entry;
    const auto* path = pathOf(file);
    const auto attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return entry;
    entry.exists = true;
    entry.isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    entry.isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry.isHidden = (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;

    // The reparse point itself is opened, never what it points to.
    const ScopedHandle opened(
        CreateFileW(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (opened.valid() && GetFileInformationByHandle(opened.handle, &information))
    {
        entry.device = information.dwVolumeSerialNumber;
        entry.node = (static_cast<juce::uint64>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    }
    return entry;
}
} // namespace CZTRFileSystem
