#pragma once

#include <juce_core/juce_core.h>

namespace x30417_data
{
/** Librarian-side metadata of a program. It is stored in files and copied with
    the program, but never sent to the instrument. */
class ProgramInformation
{
public:
    ProgramInformation() = default;
    ProgramInformation(const ProgramInformation&) = default;
    ProgramInformation& operator=(const ProgramInformation&) = default;
    virtual ~ProgramInformation() = default;

    const juce::String& getProgrammer() const noexcept { return programmer; }
    void setProgrammer(const juce::String& newProgrammer) { programmer = newProgrammer; }

    const juce::String& getComment() const noexcept { return comment; }
    void setComment(const juce::String& newComment) { comment = newComment; }

private:
    juce::String programmer; // shown in the AUTHOR column
    juce::String comment;
};
} // namespace x30417_data
