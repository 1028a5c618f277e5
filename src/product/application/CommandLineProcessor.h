#pragma once

#include <juce_core/juce_core.h>

namespace x30417_application
{
/** What the command line asks the librarian to do with the files it names.
    Each answers a read result code (0 success). */
class CommandLineFileActions
{
public:
    virtual ~CommandLineFileActions() = default;
    /** Opens a library file after the question about unsaved changes and
        tells a read error. */
    virtual void openLibrary(const juce::String& path) = 0;
    /** Loads a program file into the first selected slot, when one is
        selected, and tells a read error. */
    virtual void loadProgram(const juce::String& path) = 0;
    /** Installs a preset file, reloads the preset list and tells what failed. */
    virtual void importPreset(const juce::String& path) = 0;

    /** The file commands with their questions and error alerts. */
    static CommandLineFileActions& librarian();
};

/** Carries out a command line: the one the librarian was started with, and
    the ones a second launch hands over. Library files open (after the
    question about unsaved changes), a program file loads into the first
    selected slot, a preset file is installed; options are skipped ("-NS"
    with the token after it). Extensions compare exactly, case included.
    Nothing happens while a dialog is showing. Message thread only. */
class CommandLineProcessor
{
public:
    explicit CommandLineProcessor(CommandLineFileActions& actions = CommandLineFileActions::librarian())
        : fileActions(actions)
    {
    }
    virtual ~CommandLineProcessor() = default;

    /** Splits one command-line text: a space outside double quotes ends a
        token, a double quote switches quoting and is not part of the token,
        a closing quote also ends one; empty tokens are dropped. */
    static juce::StringArray tokenize(const juce::String& commandLine);

    /** Processes a command-line text. */
    void process(const juce::String& commandLine);
    /** Processes tokens as they came (a handed-over argument list is never
        joined into one text again: it could not carry a double quote). */
    void processTokens(const juce::StringArray& tokens);

    /** A library or program file was named (and taken), so the start-up
        receive must not overwrite it. A preset file does not count. */
    bool openedAFile() const noexcept { return fileOpened; }

private:
    void processFile(const juce::String& token);

    CommandLineFileActions& fileActions;
    bool fileOpened = false;
};
} // namespace x30417_application
