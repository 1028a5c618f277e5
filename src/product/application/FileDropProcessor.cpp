#include "product/application/FileDropProcessor.h"

#include "file/FileResult.h"
#include "product/application/FileAccessProcessor.h"
#include "product/application/FileDialogProcessor.h"
#include "product/application/FileErrorAlerts.h"
#include "product/file/FileKinds.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

namespace x30417_application
{
namespace
{
x30417_file::FileKind droppedKind(const juce::String& path)
{
    const auto kind = x30417_file::kindIgnoringCase(juce::File(path));
    return kind == x30417_file::FileKind::Preset ? x30417_file::FileKind::Unknown : kind;
}

bool showResult(int readResult)
{
    if (readResult == file::ReadErrorNoError)
        return true;
    showReadError(readResult);
    return false;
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
            if (checkDiscard() != 0)
                return false;
            return showResult(FileAccessProcessor().openLibrary(path));
        case x30417_file::FileKind::Program:
        {
            const auto& selection = *ui::SelectedProgramStatus::getInstance();
            if (selection.getCount() != 1)
                return false;
            return showResult(FileAccessProcessor().loadProgram(path, selection.getSlot(0)));
        }
        case x30417_file::FileKind::Preset:
        case x30417_file::FileKind::Unknown:
            break;
        }
    }
    return false;
}
} // namespace x30417_application
