/*
 * Carries selection changes and drops from the program list to the data behind it. A drop becomes
 * a named transaction followed by one SetProgramDataAction per slot written, so the library is
 * changed through the undo manager and not directly. Selection runs the other way, from
 * SelectedProgramStatus to CurrentProgramData, which holds a program only while exactly one slot
 * is selected.
 */
#include "product/ui/ProgramListController.h"

#include "application/ApplicationUndoManager.h"
#include "product/action/SetProgramDataAction.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "ui/DragPlanners.h"
#include "ui/ProgramPaneDragItem.h"
#include "ui/SelectedProgramStatus.h"

namespace x30417_ui
{
namespace
{
// Opens no transaction itself: the caller must begin one first, or the change joins whichever is
// still open.
void setSlot(int slot, const x30417_data::ProgramData& program)
{
    application::ApplicationUndoManager::getInstance()->perform(new x30417_action::SetProgramDataAction(slot, program));
}
} // namespace

void ProgramListController::selectionChanged()
{
    auto& status = *ui::SelectedProgramStatus::getInstance();
    auto& current = *x30417_data::CurrentProgramData::getInstance();
    if (status.getCount() == 1)
        current.selectLibraryProgram(status.getSlot(0));
    else
        current.clear();
}

// Unlike selectionChanged(), this clears in the single-slot case too, so a slot that is already
// current is selected afresh.
void ProgramListController::reselectCurrentProgram()
{
    auto& status = *ui::SelectedProgramStatus::getInstance();
    auto& current = *x30417_data::CurrentProgramData::getInstance();
    current.clear();
    if (status.getCount() == 1)
        current.selectLibraryProgram(status.getSlot(0));
}

// `newOrder[slot]` names the slot whose program moves there. With {1, 0, 2}, slots 0 and 1 swap,
// slot 2 is skipped as unchanged, and slots past the end of the vector keep their programs.
void ProgramListController::dragInsert(const std::vector<int>& newOrder, int)
{
    application::ApplicationUndoManager::getInstance()->beginNewTransaction("DragInsert");
    const auto before = *library;
    for (int slot = 0; slot < x30417_data::slotCount && slot < static_cast<int>(newOrder.size()); ++slot)
    {
        const auto source = newOrder[static_cast<size_t>(slot)];
        if (source != slot)
            setSlot(slot, before.getProgram(source)); // a stray number reads the spare
    }
}

void ProgramListController::dragCopy(const std::map<int, int>& targetToSource)
{
    application::ApplicationUndoManager::getInstance()->beginNewTransaction("DragCopy");
    const auto before = *library;
    // Targets are unique as map keys, but one source may serve several of them.
    for (const auto& [target, source] : targetToSource)
        if (target >= 0 && target < x30417_data::slotCount)
            setSlot(target, before.getProgram(source));
}

void ProgramListController::dragCopyPreset(const std::map<int, int>& targetToCode)
{
    application::ApplicationUndoManager::getInstance()->beginNewTransaction("DragCopyPreset");
    const auto& presets = x30417_data::DataCenter::getInstance()->getPresetLibrary();
    for (const auto& [target, code] : targetToCode)
    {
        // Negative codes must stop here: C++ division rounds towards zero, so -1 would give preset
        // 0 with a negative program index.
        if (target < 0 || target >= x30417_data::slotCount || code < 0)
            continue;
        // The whole code counts: a modulus would reach another preset from
        // the 65th on. Out-of-range indexes give the placeholder preset and
        // the spare program.
        const auto& preset = presets.getPreset(code / ui::PresetDataDragItem::presetStride);
        setSlot(target, preset.getProgram(code % ui::PresetDataDragItem::presetStride));
    }
}

void ProgramListController::copyPresetProgramsTo(int firstSlot, const std::vector<int>& codes)
{
    const ui::DragCopyPreset plan(x30417_data::slotCount, firstSlot, codes);
    // Nothing to copy leaves both the undo history and the selection as they were.
    if (plan.getMap().empty())
        return;
    dragCopyPreset(plan.getMap());
    std::vector<int> slots;
    for (const auto& entry : plan.getMap())
        slots.push_back(entry.first);
    // Selecting comes after the copy, so a single target becomes current with its new program;
    // several targets clear the current program.
    ui::SelectedProgramStatus::getInstance()->setSelectedSlots(std::move(slots));
    selectionChanged();
}
} // namespace x30417_ui
