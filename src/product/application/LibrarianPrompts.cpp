/*
 * Holds the one pointer through which the librarian asks its questions. While it is null,
 * getPrompts() hands out a fallback object whose answers decline or count as not shown, so callers
 * can ask without a null check.
 */
#include "product/application/LibrarianPrompts.h"

namespace x30417_application
{
namespace
{
/** What a run without an interface answers: nothing is ever shown. */
class UnshownPrompts final : public LibrarianPrompts
{
public:
    // False means the text was not seen; tellUnreadablePresets() then keeps its list for a later
    // call.
    bool showMessage(const juce::String&, const juce::String&) override { return false; }
    int askOkCancel(const juce::String&, const juce::String&) override { return notShown; }
    int askYesNoCancel(const juce::String&, const juce::String&) override { return notShown; }
    std::optional<juce::File> chooseFileToOpen(const juce::String&, const juce::String&, const juce::File&) override
    {
        return {};
    }
    std::optional<juce::File> chooseFileToSave(const juce::String&, const juce::String&, const juce::File&) override
    {
        return {};
    }
    bool confirmOverwrite(const juce::File&) override { return false; }
    std::optional<juce::File> chooseBackup(const juce::String&, const juce::Array<juce::File>&) override { return {}; }
    int runCommunicationProcess(midi::MidiCommunicationProcess&) override { return 1; }
    std::optional<x30417_data::PresetInformation> editPresetInformation(const juce::String&) override { return {}; }
    bool confirmWriting() override { return false; }
    bool editPreferences() override { return false; }
    bool showAbout() override { return false; }
    ComparisonChoice showComparison(const std::vector<x30417_data::SlotComparison>&) override
    {
        // Choosing close means neither sending nor taking slots.
        return ComparisonChoice::close;
    }
};

UnshownPrompts unshownPrompts;
// Not owned: whoever installs the prompts must install nullptr or others before destroying them.
LibrarianPrompts* installed = nullptr;
} // namespace

LibrarianPrompts& getPrompts() { return installed != nullptr ? *installed : unshownPrompts; }

void installPrompts(LibrarianPrompts* prompts) noexcept { installed = prompts; }

// Unlike getPrompts(), this shows whether anything is installed, so a caller can remember the
// previous prompts and put them back.
LibrarianPrompts* getInstalledPrompts() noexcept { return installed; }
} // namespace x30417_application
