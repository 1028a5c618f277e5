#pragma once

#include <map>
#include <vector>

namespace ui
{
/** What the program list asks of the data model: follow the selection, and
    turn drops into edits of the library. */
class ProgramListControllerInterface
{
public:
    virtual ~ProgramListControllerInterface() = default;

    /** The selection in SelectedProgramStatus changed. */
    virtual void selectionChanged() = 0;
    /** The library changed: make the selected program current again, so the
        instrument gets it even when it already was current. */
    virtual void reselectCurrentProgram() = 0;
    /** Row i shows the program of slot newOrder[i] from now on. */
    virtual void dragInsert(const std::vector<int>& newOrder, int insertionIndex) = 0;
    /** Each target slot gets a copy of its source slot's program. */
    virtual void dragCopy(const std::map<int, int>& targetToSource) = 0;
    /** Each target slot gets a copy of a preset program, given by its code. */
    virtual void dragCopyPreset(const std::map<int, int>& targetToCode) = 0;
};
} // namespace ui
