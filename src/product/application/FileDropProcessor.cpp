/*
 * Welcomes or refuses a drag and acts on the drop, both by sorting each path with the same helper.
 * The drag test only answers, while the drop hands the first match to the open commands with read
 * errors shown. Both ask first whether a dialog is showing, since one can open between drag and
 * drop.
 */
#include "product/application/FileDropProcessor.h"

#include "product/application/FileOpenCommands.h"
#include "product/file/FileKinds.h"
#include "ui/ModalDialogState.h"

namespace x30417_application
{
namespace
{
x30417_file::FileKind droppedKind(const juce::String& path)
{
    // Presets count as Unknown here, so a drag of presets alone is refused and the drop steps over
    // them.
    const auto kind = x30417_file::kindIgnoringCase(juce::File(path));
    return kind == x30417_file::FileKind::Preset ? x30417_file::FileKind::Unknown : kind;
}

} // namespace

bool FileDropProcessor::isInterestedIn(const juce::StringArray& files)
{
    if (ui::ModalDialogState::getInstance()->isShowing())
        return false;
    for (const auto& path : files)
        if (droppedKind(path) != x30417_file::FileKind::Unknown)
            return true;
    return false;
}

bool FileDropProcessor::processDroppedFiles(const juce::StringArray& files)
{
    if (ui::ModalDialogState::getInstance()->isShowing())
        return false;

    for (const auto& path : files)
    {
        switch (droppedKind(path))
        {
        case x30417_file::FileKind::Library:
            // The return ends the search even when the user cancels or reading fails: a later file
            // is not tried instead.
            return openLibraryAfterAsking(path, ReadErrors::show);
        case x30417_file::FileKind::Program:
            return loadProgramIntoSelectedSlot(path, SlotSelection::exactlyOne, ReadErrors::show);
        case x30417_file::FileKind::Preset:
        case x30417_file::FileKind::Unknown:
            break;
        }
    }
    return false;
}
} // namespace x30417_application
