#pragma once

#include "product/data/LibraryData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x30417_action
{
/** What every library action shares: perform() remembers whether the library
    was edited before and marks it edited; undo() clears the mark again when it
    was clear before. Actions never merge with each other. */
class LibraryAction : public juce::UndoableAction
{
protected:
    /** The library of the data center, where every action works. */
    static x30417_data::LibraryData& library();

    /** Call at the start of perform(), before the library changes. */
    void rememberEditStatus();
    /** Call at the end of perform(). */
    static void markEdited();
    /** Call at the end of undo(). */
    void restoreEditStatus() const;

private:
    bool savedEdited = false;
};
} // namespace x30417_action
