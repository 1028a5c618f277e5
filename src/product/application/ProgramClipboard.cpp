/*
 * Moves one program between the library and the system clipboard in serialized form. Copy and Cut
 * write the slot's container; Paste reads it back into a separate program before the library is
 * changed. Changes to the library go through the undo manager, each as a transaction of its own.
 */
#include "product/application/ProgramClipboard.h"

#include "application/ApplicationUndoManager.h"
#include "platform/CZTRClipboard.h"
#include "product/action/InitializeProgramDataAction.h"
#include "product/action/SetProgramDataAction.h"
#include "product/data/DataCenter.h"
#include "ui/SelectedProgramStatus.h"

#include <optional>

namespace x30417_application
{
namespace
{
// Slot 0 is a valid result, so callers must test the optional itself and not the number in it.
std::optional<int> selectedSlot()
{
    const auto& selection = *ui::SelectedProgramStatus::getInstance();
    if (selection.getCount() == 0)
        return std::nullopt;
    return selection.getSlot(0);
}

void putOnClipboard(int slot)
{
    const auto container = x30417_data::DataCenter::getInstance()->getLibrary().getProgram(slot).serialize();
    CZTRClipboard().setData(programClipboardFormat, container->getMemoryBlock());
}

void performAsTransaction(const char* name, juce::UndoableAction* action)
{
    auto& undoManager = *application::ApplicationUndoManager::getInstance();
    // Without a new transaction, undoing a paste could also take back the edit before it.
    undoManager.beginNewTransaction(name);
    undoManager.perform(action);
}
} // namespace

bool copyProgram()
{
    const auto slot = selectedSlot();
    if (! slot)
        return false;
    putOnClipboard(*slot);
    return true;
}

bool cutProgram()
{
    const auto slot = selectedSlot();
    if (! slot)
        return false;
    // The copy must come first: after the clearing, the slot would put the init program on the
    // clipboard.
    putOnClipboard(*slot);
    performAsTransaction("CutProgramData", new x30417_action::InitializeProgramDataAction(*slot));
    return true;
}

bool pasteProgram()
{
    CZTRClipboard clipboard;
    if (! clipboard.isFormatAvailable(programClipboardFormat))
        return false;
    const auto slot = selectedSlot();
    if (! slot)
        return false;

    data::SerializedData container;
    if (! clipboard.getData(programClipboardFormat, container.getMemoryBlock()))
        return false;
    // Any program can put bytes under our format: only a complete program is pasted.
    x30417_data::ProgramData program;
    // The data is read into a local program, so a container that breaks off halfway leaves the
    // slot untouched.
    if (! program.deserialize(container))
        return false;
    performAsTransaction("PasteProgramData", new x30417_action::SetProgramDataAction(*slot, program));
    return true;
}
} // namespace x30417_application
