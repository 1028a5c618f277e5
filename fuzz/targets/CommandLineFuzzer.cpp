// The command line: the librarian's own and every one a second launch hands
// over. The file actions go to a recording fake, so nothing is ever opened.

#include "FuzzTarget.h"

#include "product/application/CommandLineProcessor.h"
#include "ui/ModalDialogState.h"

namespace
{
class RecordedFileActions : public x30417_application::CommandLineFileActions
{
public:
    void openLibrary(const juce::String& path) override { record(path, ".plxlib"); }
    void loadProgram(const juce::String& path) override { record(path, ".plxprog"); }
    void importPreset(const juce::String& path) override { record(path, ".plxpreset"); }

    int calls = 0;

private:
    void record(const juce::String& path, const char* extension)
    {
        ++calls;
        // Every file reached is absolute and of the kind its action expects.
        FUZZ_EXPECT(juce::File::isAbsolutePath(path));
        FUZZ_EXPECT(juce::File(path).getFileExtension() == extension);
    }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The processor asks the modal-dialog state; made before the clean-up is
    // registered, so that the clean-up runs before the leak counters go.
    ui::ModalDialogState::getInstance();
    std::atexit([] { juce::DeletedAtShutdown::deleteAll(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* text = reinterpret_cast<const char*>(data);
    if (! juce::CharPointer_UTF8::isValidString(text, static_cast<int>(size)))
        return 0;
    const auto commandLine = juce::String::fromUTF8(text, static_cast<int>(size));

    const auto tokens = x30417_application::CommandLineProcessor::tokenize(commandLine);
    int characters = 0;
    for (const auto& token : tokens)
    {
        FUZZ_EXPECT(token.isNotEmpty());
        FUZZ_EXPECT(! token.containsChar('"'));
        characters += token.length();
    }
    FUZZ_EXPECT(characters <= commandLine.length());

    RecordedFileActions actions;
    x30417_application::CommandLineProcessor processor(actions);
    processor.processTokens(tokens);
    FUZZ_EXPECT(actions.calls <= tokens.size());
    return 0;
}
