/*
 * Runs command lines through the processor and compares the file actions it asks for, joined into
 * one string, so that kind, order and path are checked together. The first test looks at the
 * splitting into tokens alone, the second goes from the text to the calls, and the last hands over
 * finished tokens while a dialog is up.
 */
#include "TestSupport.h"
#include "product/application/CommandLineProcessor.h"
#include "ui/ModalDialogState.h"

namespace
{
/** Records what the command line asked for instead of touching any file. */
class RecordedFileActions : public x30417_application::CommandLineFileActions
{
public:
    void openLibrary(const juce::String& path) override { calls.add("open " + path); }
    void loadProgram(const juce::String& path) override { calls.add("load " + path); }
    void importPreset(const juce::String& path) override { calls.add("import " + path); }

    // Holds "verb path" entries in the order of the calls and is never emptied, so a new sequence
    // needs a new recorder.
    juce::StringArray calls;
};

using CommandLine = pellix_test::SingletonTest;
} // namespace

TEST(CommandLineTokens, QuotesKeepSpacesAndEndTokens)
{
    struct Case
    {
        const char* text;
        const char* tokens; // joined with "|"
    };
    // Empty quotes give no token, and an unclosed quote runs to the end of the text. In the fourth
    // case the closing quote ends "x y", so the z right behind it becomes a token of its own.
    const Case cases[] = {
        {"", ""},
        {"  a   b ", "a|b"},
        {"\"/home/me/my sets/live.plxlib\"", "/home/me/my sets/live.plxlib"},
        {"-NS 12 \"x y\"z", "-NS|12|x y|z"},
        {"a\"b c\"d", "ab c|d"}, // an opening quote does not end a token, a closing one does
        {"\"\" \"unclosed quote", "unclosed quote"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(x30417_application::CommandLineProcessor::tokenize(c.text).joinIntoString("|"), c.tokens) << c.text;
}

TEST_F(CommandLine, OpensLibrariesLoadsProgramsAndImportsPresets)
{
    // "%" stands for an absolute folder of the system ("/tmp/" on Linux) and
    // "@" for the working directory; the calls name files with the system's
    // separator.
    const auto separator = juce::File::getSeparatorString();
    const auto root = juce::File::getSpecialLocation(juce::File::tempDirectory).getFullPathName() + separator;
    const auto cwd = juce::File::getCurrentWorkingDirectory().getFullPathName() + separator;
    struct Case
    {
        const char* commandLine;
        const char* calls; // joined with "|"
        bool openedAFile;
    };
    // Opening a library or loading a program counts as having opened a file; importing a preset
    // does not. The options and the 7 lead to no call, and a relative name is resolved against the
    // working directory.
    const Case cases[] = {
        {"\"%a folder/set.plxlib\"", "open %a folder/set.plxlib", true},
        {"-NSvalue 7 %set.plxlib", "open %set.plxlib", true},
        {"-x %SET.PLXLIB %notes.txt", "", false}, // extensions compare exactly
        {"%one.plxprog", "load %one.plxprog", true},
        {"%factory.plxpreset", "import %factory.plxpreset", false},
        {"relative.plxlib %b.plxpreset", "open @relative.plxlib|import %b.plxpreset", true},
    };
    for (const auto& c : cases)
    {
        // Both objects carry state, the recorded calls and the opened mark, so they are made anew
        // for each case.
        RecordedFileActions actions;
        x30417_application::CommandLineProcessor processor(actions);
        const auto commandLine = juce::String(c.commandLine).replace("%", root);
        processor.process(commandLine);
        // The slashes are changed first, while the string holds only the table's text; the folders
        // put in afterwards stay as the system gave them.
        const auto expected = juce::String(c.calls).replace("/", separator).replace("%", root).replace("@", cwd);
        EXPECT_EQ(actions.calls.joinIntoString("|"), expected) << commandLine;
        EXPECT_EQ(processor.openedAFile(), c.openedAFile) << commandLine;
    }
}

TEST_F(CommandLine, NothingIsTakenWhileADialogShows)
{
    RecordedFileActions duringDialog;
    ui::ModalDialogScope dialog;
    x30417_application::CommandLineProcessor ignored(duringDialog);
    // Both extensions lead to calls in the test above, so the empty list comes from the dialog
    // alone.
    ignored.processTokens({"/tmp/a.plxlib", "/tmp/b.plxprog"});
    EXPECT_TRUE(duringDialog.calls.isEmpty());
    EXPECT_FALSE(ignored.openedAFile());
}
