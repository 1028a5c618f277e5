#pragma once

#include "data/Singleton.h"

#include <juce_data_structures/juce_data_structures.h>

namespace application
{
/** The one undo manager of the library's edits. Every perform, undo and redo
    sends a change message, which the data change broadcaster, the current
    program and the menus follow.

    It keeps at most maxStoredUnits units of actions, but never fewer than
    minTransactionsKept transactions. */
class ApplicationUndoManager : public juce::UndoManager,
                               public Singleton<ApplicationUndoManager>,
                               public juce::DeletedAtShutdown
{
public:
    static constexpr int maxStoredUnits = 2000000;
    static constexpr int minTransactionsKept = 20;

    ~ApplicationUndoManager() override = default;

private:
    friend class Singleton<ApplicationUndoManager>;
    ApplicationUndoManager();
};
} // namespace application
