#pragma once

#include <juce_core/juce_core.h>

namespace x30417_application
{
/** Files dropped on the main window: the first library or program file among
    them is opened or loaded. Extensions are compared without regard to case.
    Created on the stack. Message thread only. */
class FileDropProcessor
{
public:
    virtual ~FileDropProcessor() = default;

    /** Whether a drag of these files is welcome: at least one library or
        program file, and no dialog showing. */
    static bool isInterestedIn(const juce::StringArray& files);

    /** Acts on the first library or program file in the order given and
        ignores the rest: a library is opened after the unsaved-changes
        question; a program goes into the selected slot when exactly one is
        selected, and is otherwise ignored. Nothing happens while a dialog is
        showing. True when a file was read. */
    bool processDroppedFiles(const juce::StringArray& files);
};
} // namespace x30417_application
