#pragma once

#include "product/data/LibraryData.h"
#include "ui/ProgramListControllerInterface.h"

namespace x30417_ui
{
/** Turns the program list's selection into the current program and its drops
    into undoable edits: one named transaction per drop, every program read
    from a copy of the library taken before the first change, so moves and
    copies that overlap read the programs as they were. Message thread only. */
class ProgramListController : public ui::ProgramListControllerInterface
{
public:
    explicit ProgramListController(x30417_data::LibraryData& libraryToUse) : library(&libraryToUse) {}

    void selectionChanged() override;
    void reselectCurrentProgram() override;
    void dragInsert(const std::vector<int>& newOrder, int insertionIndex) override;
    void dragCopy(const std::map<int, int>& targetToSource) override;
    void dragCopyPreset(const std::map<int, int>& targetToCode) override;

    /** Copies preset programs (their drag codes) onto the slots from
        `firstSlot` down, as a drop there does: one undo step, those slots
        selected and the first of them current when it is alone. */
    void copyPresetProgramsTo(int firstSlot, const std::vector<int>& codes);

private:
    x30417_data::LibraryData* library;
};
} // namespace x30417_ui
