/*
 * Hands the header's two storage limits to JUCE's undo manager.
 */
#include "application/ApplicationUndoManager.h"

namespace application
{
ApplicationUndoManager::ApplicationUndoManager() : juce::UndoManager(maxStoredUnits, minTransactionsKept) {}
} // namespace application
