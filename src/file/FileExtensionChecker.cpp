/*
 * Stores the extension with its dot added when absent, so that withExtension() can append it
 * straight to the bare name.
 */
#include "file/FileExtensionChecker.h"

namespace file
{
FileExtensionChecker::FileExtensionChecker(const juce::String& ext)
    : extension(ext.startsWithChar('.') ? ext : "." + ext)
{
}

juce::File FileExtensionChecker::withExtension(const juce::File& file) const
{
    return file.getSiblingFile(file.getFileNameWithoutExtension() + extension);
}
} // namespace file
