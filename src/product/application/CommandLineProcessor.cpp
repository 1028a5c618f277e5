/*
 * Turns a command line into calls on an actions object. Text is split into tokens, options are
 * passed over, and the other tokens are resolved to paths and sent to an action chosen by file
 * kind. The actions object is held by reference and must outlive the processor.
 */
#include "product/application/CommandLineProcessor.h"

#include "product/application/FileOpenCommands.h"
#include "product/file/FileKinds.h"
#include "ui/ModalDialogState.h"

namespace x30417_application
{
namespace
{
class LibrarianFileActions : public CommandLineFileActions
{
public:
    void openLibrary(const juce::String& path) override { openLibraryAfterAsking(path, ReadErrors::show); }
    void loadProgram(const juce::String& path) override
    {
        loadProgramIntoSelectedSlot(path, SlotSelection::atLeastOne, ReadErrors::show);
    }
    void importPreset(const juce::String& path) override { importPresetAndTell(path); }
};
} // namespace

CommandLineFileActions& CommandLineFileActions::librarian()
{
    // Built on the first call and kept until the program exits, so processors may hold the
    // reference.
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
            // Only a closing quote ends a token; an opening one joins on to what stands before it.
            // For example, ab"c d"e gives two tokens, abc d and e.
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
    // Tested once for the whole list: while a dialog shows, the tokens are dropped, not kept for
    // later.
    if (ui::ModalDialogState::getInstance()->isShowing())
        return;
    for (int i = 0; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];
        if (token.isEmpty())
            continue;
        // If this is the last token, the extra step just ends the loop.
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
        // Set before the call and whatever its outcome, so a file that fails to read counts too.
        fileOpened = true; // also when the user keeps the unsaved library
        fileActions.openLibrary(path);
        return;
    case x30417_file::FileKind::Program:
        fileOpened = true;
        fileActions.loadProgram(path);
        return;
    case x30417_file::FileKind::Preset:
        fileActions.importPreset(path);
        return;
    case x30417_file::FileKind::Unknown:
        return;
    }
}
} // namespace x30417_application
