#include "product/application/CommandLineProcessor.h"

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
class LibrarianFileActions : public CommandLineFileActions
{
public:
    bool mayDiscardChanges() override { return checkDiscard() == 0; }
    int openLibrary(const juce::String& path) override { return FileAccessProcessor().openLibrary(path); }
    int loadProgram(const juce::String& path, int slot) override
    {
        return FileAccessProcessor().loadProgram(path, slot);
    }
    int importPreset(const juce::String& path) override { return FileAccessProcessor().importPreset(path); }
    void showReadError(int result) override { x30417_application::showReadError(result); }
};
} // namespace

CommandLineFileActions& CommandLineFileActions::librarian()
{
    static LibrarianFileActions actions;
    return actions;
}

juce::StringArray CommandLineProcessor::tokenize(const juce::String& commandLine)
{
    juce::StringArray tokens;
    juce::String current;
    bool quoted = false;
    const auto endToken = [&]
    {
        if (current.isNotEmpty())
            tokens.add(current);
        current.clear();
    };
    for (const auto character : commandLine)
    {
        if (character == '"')
        {
            if (quoted)
                endToken();
            quoted = ! quoted;
        }
        else if (character == ' ' && ! quoted)
        {
            endToken();
        }
        else
        {
            current += juce::String::charToString(character);
        }
    }
    endToken();
    return tokens;
}

void CommandLineProcessor::process(const juce::String& commandLine) { processTokens(tokenize(commandLine)); }

void CommandLineProcessor::processTokens(const juce::StringArray& tokens)
{
    if (ui::ModalDialogState::getInstance()->isShowing())
        return;
    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];
        if (token.isEmpty())
            continue;
        if (token.startsWith("-NS"))
            ++i; // its value follows
        else if (! token.startsWith("-"))
            processFile(token);
    }
}

void CommandLineProcessor::processFile(const juce::String& token)
{
    // A relative name is taken from the working directory.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(token);
    const auto path = file.getFullPathName();
    switch (x30417_file::kindByExactExtension(file))
    {
    case x30417_file::FileKind::Library:
    {
        fileOpened = true;
        if (! fileActions.mayDiscardChanges())
            return;
        if (const auto result = fileActions.openLibrary(path); result != 0)
            fileActions.showReadError(result);
        return;
    }
    case x30417_file::FileKind::Program:
    {
        fileOpened = true;
        const auto& selection = *ui::SelectedProgramStatus::getInstance();
        if (selection.getCount() == 0)
            return;
        if (const auto result = fileActions.loadProgram(path, selection.getSlot(0)); result != 0)
            fileActions.showReadError(result);
        return;
    }
    case x30417_file::FileKind::Preset:
        if (const auto result = fileActions.importPreset(path); result != 0)
            fileActions.showReadError(result);
        return;
    case x30417_file::FileKind::Unknown:
        return;
    }
}
} // namespace x30417_application
