#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace application
{
/** The part of opening a file that undo must take back besides the data: the
    last-saved path and the edit status. Performing it names the opened file
    and clears the edit mark; undoing it brings back the path and the mark of
    before. Construct it before the transaction's other actions are performed,
    so it remembers the state from before the open; perform it last. */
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
    bool previousEdited;
};
} // namespace application
