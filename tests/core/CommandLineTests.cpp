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
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    struct Case
    {
        const char* commandLine;
        const char* calls; // joined with "|"; "@" stands for the working directory
        bool openedAFile;
    };
    const Case cases[] = {
        {"\"/tmp/a folder/set.plxlib\"", "open /tmp/a folder/set.plxlib", true},
        {"-NSvalue 7 /tmp/set.plxlib", "open /tmp/set.plxlib", true},
        {"-x /tmp/SET.PLXLIB /tmp/notes.txt", "", false}, // extensions compare exactly
        {"/tmp/one.plxprog", "load /tmp/one.plxprog", true},
        {"/tmp/factory.plxpreset", "import /tmp/factory.plxpreset", false},
        {"relative.plxlib /tmp/b.plxpreset", "open @/relative.plxlib|import /tmp/b.plxpreset", true},
    };
    for (const auto& c : cases)
    {
        RecordedFileActions actions;
        x30417_application::CommandLineProcessor processor(actions);
        processor.process(c.commandLine);
        EXPECT_EQ(actions.calls.joinIntoString("|"), juce::String(c.calls).replace("@", cwd.getFullPathName()))
            << c.commandLine;
        EXPECT_EQ(processor.openedAFile(), c.openedAFile) << c.commandLine;
    }
}

TEST_F(CommandLine, NothingIsTakenWhileADialogShows)
{
    RecordedFileActions duringDialog;
    ui::ModalDialogScope dialog;
    x30417_application::CommandLineProcessor ignored(duringDialog);
    ignored.processTokens({"/tmp/a.plxlib", "/tmp/b.plxprog"});
    EXPECT_TRUE(duringDialog.calls.isEmpty());
    EXPECT_FALSE(ignored.openedAFile());
}
