#include "TestSupport.h"
#include "product/application/CommandLineProcessor.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

namespace
{
/** Records what the command line asked for instead of touching any file. */
class RecordedFileActions : public x30417_application::CommandLineFileActions
{
public:
    bool mayDiscardChanges() override
    {
        calls.add("discard?");
        return allowDiscard;
    }
    int openLibrary(const juce::String& path) override { return record("open " + path); }
    int loadProgram(const juce::String& path, int slot) override
    {
        return record("load " + path + " into " + juce::String(slot));
    }
    int importPreset(const juce::String& path) override { return record("import " + path); }
    void showReadError(int shown) override { calls.add("error " + juce::String(shown)); }

    juce::StringArray calls;
    bool allowDiscard = true;
    int result = 0;

private:
    int record(const juce::String& call)
    {
        calls.add(call);
        return result;
    }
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
        std::vector<int> selection;
        const char* calls; // joined with "|"; "@" stands for the working directory
        bool openedAFile;
    };
    const Case cases[] = {
        {"\"/tmp/a folder/set.plxlib\"", {0}, "discard?|open /tmp/a folder/set.plxlib", true},
        {"-NSvalue 7 /tmp/set.plxlib", {0}, "discard?|open /tmp/set.plxlib", true},
        {"-x /tmp/SET.PLXLIB /tmp/notes.txt", {0}, "", false}, // extensions compare exactly
        {"/tmp/one.plxprog", {}, "", true},                    // nothing selected: not loaded, still counts
        {"/tmp/one.plxprog", {5, 9}, "load /tmp/one.plxprog into 5", true},
        {"/tmp/factory.plxpreset", {0}, "import /tmp/factory.plxpreset", false},
        {"relative.plxlib", {0}, "discard?|open @/relative.plxlib", true},
    };
    for (const auto& c : cases)
    {
        ui::SelectedProgramStatus::getInstance()->setSelectedSlots(c.selection);
        RecordedFileActions actions;
        x30417_application::CommandLineProcessor processor(actions);
        processor.process(c.commandLine);
        EXPECT_EQ(actions.calls.joinIntoString("|"), juce::String(c.calls).replace("@", cwd.getFullPathName()))
            << c.commandLine;
        EXPECT_EQ(processor.openedAFile(), c.openedAFile) << c.commandLine;
    }
}

TEST_F(CommandLine, ErrorsAreShownAndACancelOrADialogStopsIt)
{
    RecordedFileActions failing;
    failing.result = 3;
    x30417_application::CommandLineProcessor(failing).process("/tmp/a.plxlib /tmp/b.plxpreset");
    EXPECT_EQ(failing.calls.joinIntoString("|"), "discard?|open /tmp/a.plxlib|error 3|import /tmp/b.plxpreset|error 3");

    RecordedFileActions cancelling;
    cancelling.allowDiscard = false;
    x30417_application::CommandLineProcessor cancelled(cancelling);
    cancelled.process("/tmp/a.plxlib");
    EXPECT_EQ(cancelling.calls.joinIntoString("|"), "discard?");
    EXPECT_TRUE(cancelled.openedAFile()) << "the receive would still overwrite what the user kept";

    RecordedFileActions duringDialog;
    ui::ModalDialogScope dialog;
    x30417_application::CommandLineProcessor ignored(duringDialog);
    ignored.processTokens({"/tmp/a.plxlib", "/tmp/b.plxprog"});
    EXPECT_TRUE(duringDialog.calls.isEmpty());
    EXPECT_FALSE(ignored.openedAFile());
}
