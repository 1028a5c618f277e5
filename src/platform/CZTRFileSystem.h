#pragma once

#include <juce_core/juce_core.h>

/** The file calls that a safe replacement of a file needs, as the operating
    system offers them. The file layer builds its promise on these: a new file
    beside the target, its bytes flushed to the disk, then swapped in whole. */
namespace CZTRFileSystem
{
/** Whether the current user may replace an existing file. */
bool hasWriteAccess(const juce::File& file);

/** Creates a new, empty file exclusively: never an existing file, never
    through a symbolic link, readable and writable by the user only. False when
    the name exists; `nameTaken` tells that case from any other failure. */
bool createExclusively(const juce::File& file, bool& nameTaken);

/** Writes all bytes over an existing file's content and flushes them to the
    disk; false on any failure, a failed flush included. */
bool writeAllAndFlush(const juce::File& file, const void* data, size_t size);

/** Puts SOURCE in the place of TARGET in one step (the target is never
    missing), or moves it there when there is no target yet. */
bool replace(const juce::File& source, const juce::File& target);

/** Gives TO the access rights of FROM. */
void copyAccessRights(const juce::File& from, const juce::File& to);

/** Gives a file the access rights any new file of the user gets. */
void giveNewFileAccessRights(const juce::File& file);

/** A folder entry as a walk through the user's folders sees it, read without
    following a link. */
struct Entry
{
    bool exists = false;
    bool isFolder = false;
    bool isLink = false;     ///< a symbolic link; on Windows also a junction or any reparse point
    bool isHidden = false;   ///< a leading "." on Linux, the hidden attribute on Windows
    juce::uint64 device = 0; ///< the file system it is on
    juce::uint64 node = 0;   ///< what it is on that file system: two names of one folder share it
};

Entry describeEntry(const juce::File& file);
} // namespace CZTRFileSystem
