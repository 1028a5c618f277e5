#pragma once

#include <juce_core/juce_core.h>

namespace file
{
/** Forces a chosen file name to carry one extension. */
class FileExtensionChecker
{
public:
    /** The extension with or without its leading "."; "plxlib" is kept as ".plxlib". */
    explicit FileExtensionChecker(const juce::String& extension);
    virtual ~FileExtensionChecker() = default;

    /** The file in the same folder whose name has its last extension replaced
        by this one: song and song.txt become song.plxlib. A dot in a folder
        name is not an extension. */
    juce::File withExtension(const juce::File& file) const;

    const juce::String& getExtension() const noexcept { return extension; }

private:
    juce::String extension;
};
} // namespace file
