/*
 * Stores the path and announces it later, so several changes in a row can end in one call with the
 * last path.
 */
#include "application/LastSavedFileStatus.h"

namespace application
{
LastSavedFileStatus::~LastSavedFileStatus() { cancelPendingUpdate(); }

void LastSavedFileStatus::setPath(const juce::String& newPath)
{
    if (path == newPath)
        return;
    path = newPath;
    triggerAsyncUpdate();
}

// Bypasses the comparison in setPath(), which would drop an equal path.
void LastSavedFileStatus::announceAgain() { triggerAsyncUpdate(); }

void LastSavedFileStatus::handleAsyncUpdate()
{
    notifyListeners([this](LastSavedFileStatusListener& listener) { listener.lastSavedFileChanged(path); });
}
} // namespace application
