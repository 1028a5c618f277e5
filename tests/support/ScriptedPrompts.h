#pragma once

#include "product/application/LibrarianPrompts.h"
#include "product/midi/MidiCommunicationManager.h"

#include <deque>
#include <functional>
#include <vector>

namespace pellix_test
{
/** Prompts that answer from a script and record what was asked. Each kind of
    question takes the next answer of its own queue; a question without a
    scripted answer fails the test and is answered as cancelled. Like the
    librarian's dialogs, nothing is asked while the modal-dialog state says a
    dialog is showing. Transfers run headless, on a thread of their own. */
class ScriptedPrompts : public x30417_application::LibrarianPrompts
{
public:
    enum class Kind
    {
        message,
        okCancel,
        yesNoCancel,
        openFile,
        saveFile,
        overwrite,
        transfer,
        presetInformation,
        writeWarning,
        preferences,
        about,
        comparison,
        backup
    };

    struct Question
    {
        Kind kind;
        juce::String title;
        juce::String text; ///< the message, the patterns, the file, the process's title or the backups' names
        juce::File folder; ///< where a file chooser starts; for saving, the file it suggests
    };

    /** Answers of the alerts (Prompts::yes, no, cancel). */
    std::deque<int> alertAnswers;
    /** Files chosen in the open and save choosers and the backups list (nothing: cancelled). */
    std::deque<std::optional<juce::File>> chosenFiles;
    std::deque<bool> overwriteAnswers;
    /** Information entered with OK (nothing: cancelled or closed). */
    std::deque<std::optional<x30417_data::PresetInformation>> presetInformation;
    std::deque<bool> writeWarningAnswers;
    /** Whether the preferences editor is confirmed, and what it stores then. */
    std::deque<std::pair<bool, std::function<void()>>> preferencesAnswers;

    /** What the comparison dialog answers, and every comparison it was shown. */
    std::deque<ComparisonChoice> comparisonAnswers;
    std::vector<std::vector<x30417_data::SlotComparison>> comparisons;

    /** Every question shown, in order. */
    std::vector<Question> asked;
    /** Questions asked while a dialog was showing: refused, as the librarian's
        dialogs refuse them. Code that must not even ask then keeps this at 0. */
    int askedWhileDialogShowing = 0;

    /** Runs the transfers; its callbacks can cancel them. */
    x30417_midi::HeadlessProcessRunner transfers;

    std::vector<Kind> askedKinds() const;

    bool showMessage(const juce::String& title, const juce::String& message) override;
    int askOkCancel(const juce::String& title, const juce::String& message) override;
    int askYesNoCancel(const juce::String& title, const juce::String& message) override;
    std::optional<juce::File> chooseFileToOpen(const juce::String& title, const juce::String& patterns,
                                               const juce::File& folder) override;
    std::optional<juce::File> chooseFileToSave(const juce::String& title, const juce::String& patterns,
                                               const juce::File& suggested) override;
    bool confirmOverwrite(const juce::File& file) override;
    std::optional<juce::File> chooseBackup(const juce::String& title,
                                           const juce::Array<juce::File>& newestFirst) override;
    int runCommunicationProcess(midi::MidiCommunicationProcess& process) override;
    std::optional<x30417_data::PresetInformation> editPresetInformation(const juce::String& title) override;
    bool confirmWriting() override;
    bool editPreferences() override;
    bool showAbout() override;
    ComparisonChoice showComparison(const std::vector<x30417_data::SlotComparison>& comparison) override;

private:
    bool ask(Kind kind, const juce::String& title, const juce::String& text);
    template <typename Queue>
    typename Queue::value_type next(Queue& queue, typename Queue::value_type unanswered);
};
} // namespace pellix_test
