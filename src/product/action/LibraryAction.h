#pragma once

#include "product/data/LibraryData.h"

#include <juce_data_structures/juce_data_structures.h>

namespace x30417_action
{
/** What every library action shares: perform() and undo() tell the edit
    status, which counts the edits between the library and its saved state.
    Actions never merge with each other. */
class LibraryAction : public juce::UndoableAction
{
protected:
    /** The library of the data center, where every action works. */
    static x30417_data::LibraryData& library();

    /** Call at the end of perform(). */
    void markEdited();
    /** Call at the end of undo(). */
    static void restoreEditStatus();

private:
    bool performedBefore = false; // a second perform() is a redo
};
} // namespace x30417_action
