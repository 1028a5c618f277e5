#pragma once

#include "application/DataEditStatus.h"

#include <juce_data_structures/juce_data_structures.h>

namespace application
{
/** The part of opening a file that undo must take back besides the data: the
    last-saved path and the edit status. Performing it names the opened file
    and makes the library its saved state; undoing it brings back the path and
    the edit status of before. Perform it last in the open's transaction. */
class LastSavedFileAction : public juce::UndoableAction
{
public:
    explicit LastSavedFileAction(const juce::String& openedPath);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

private:
    juce::String openedPath;
    juce::String previousPath;
    DataEditStatus::Position previousPosition;
};
} // namespace application
