/*
 * Answers the application's prompts from queues of scripted answers instead of waiting for a user.
 * A prompt first goes through ask(), which either records it in `asked` or, while a modal dialog
 * is showing, only counts it and refuses. A recorded question that needs an answer then takes the
 * front one of its queue through next(). Some kinds share a queue, so answers must be queued in
 * the order the questions come.
 */
#include "ScriptedPrompts.h"

#include "ui/ModalDialogState.h"

#include <gtest/gtest.h>

namespace pellix_test
{
std::vector<ScriptedPrompts::Kind> ScriptedPrompts::askedKinds() const
{
    std::vector<Kind> kinds;
    for (const auto& question : asked)
        kinds.push_back(question.kind);
    return kinds;
}

bool ScriptedPrompts::ask(Kind kind, const juce::String& title, const juce::String& text)
{
    // A refused question is not recorded and uses up no answer, so the remaining answers still
    // match later questions.
    if (ui::ModalDialogState::getInstance()->isShowing())
    {
        ++askedWhileDialogShowing;
        return false;
    }
    asked.push_back({kind, title, text, {}});
    return true;
}

// Only the queue's type is deduced, which lets callers pass std::nullopt or a braced pair as the
// fallback.
template <typename Queue>
typename Queue::value_type ScriptedPrompts::next(Queue& queue, typename Queue::value_type unanswered)
{
    // Running out of answers fails the test but still returns the fallback, so the calling code
    // can carry on. The message reads asked.back(), so ask() must have returned true first.
    if (queue.empty())
    {
        ADD_FAILURE() << "a question without a scripted answer: \"" << asked.back().title << "\" / \""
                      << asked.back().text << "\"";
        return unanswered;
    }
    auto answer = queue.front();
    queue.pop_front();
    return answer;
}

bool ScriptedPrompts::showMessage(const juce::String& title, const juce::String& message)
{
    return ask(Kind::message, title, message);
}

int ScriptedPrompts::askOkCancel(const juce::String& title, const juce::String& message)
{
    // Shares its queue with askYesNoCancel(): with two answers queued, this question takes the
    // first and a following yes/no/cancel question the second.
    return ask(Kind::okCancel, title, message) ? next(alertAnswers, int(cancel)) : notShown;
}

int ScriptedPrompts::askYesNoCancel(const juce::String& title, const juce::String& message)
{
    return ask(Kind::yesNoCancel, title, message) ? next(alertAnswers, int(cancel)) : notShown;
}

std::optional<juce::File> ScriptedPrompts::chooseFileToOpen(const juce::String& title, const juce::String& patterns,
                                                            const juce::File& folder)
{
    if (! ask(Kind::openFile, title, patterns))
        return std::nullopt;
    asked.back().folder = folder;
    return next(chosenFiles, std::nullopt);
}

std::optional<juce::File> ScriptedPrompts::chooseFileToSave(const juce::String& title, const juce::String& patterns,
                                                            const juce::File& suggested)
{
    if (! ask(Kind::saveFile, title, patterns))
        return std::nullopt;
    // For a save, the folder field holds the suggested file.
    asked.back().folder = suggested;
    return next(chosenFiles, std::nullopt);
}

std::optional<juce::File> ScriptedPrompts::chooseBackup(const juce::String& title,
                                                        const juce::Array<juce::File>& newestFirst)
{
    juce::StringArray names;
    for (const auto& backup : newestFirst)
        names.add(backup.getFileName());
    if (! ask(Kind::backup, title, names.joinIntoString("\n")))
        return std::nullopt;
    return next(chosenFiles, std::nullopt);
}

bool ScriptedPrompts::confirmOverwrite(const juce::File& file)
{
    // A refused question counts as "do not overwrite" and leaves the queued answer in place.
    return ask(Kind::overwrite, {}, file.getFullPathName()) && next(overwriteAnswers, false);
}

int ScriptedPrompts::runCommunicationProcess(midi::MidiCommunicationProcess& process)
{
    if (! ask(Kind::transfer, process.getTitle(), {}))
        return 1;
    // Opened only after ask(), which refuses while a dialog is showing, and kept until
    // runProcess() has returned.
    ui::ModalDialogScope dialog; // as the progress dialog does
    return transfers.runProcess(process);
}

std::optional<x30417_data::PresetInformation> ScriptedPrompts::editPresetInformation(const juce::String& title)
{
    return ask(Kind::presetInformation, title, {}) ? next(presetInformation, std::nullopt) : std::nullopt;
}

bool ScriptedPrompts::confirmWriting() { return ask(Kind::writeWarning, {}, {}) && next(writeWarningAnswers, false); }
bool ScriptedPrompts::editPreferences()
{
    if (! ask(Kind::preferences, {}, {}))
        return false;
    // The edit runs before returning, and only when confirmed: {true, nullptr} confirms without
    // changing anything.
    const auto [confirmed, edit] = next(preferencesAnswers, {false, nullptr});
    if (confirmed && edit)
        edit();
    return confirmed;
}

bool ScriptedPrompts::showAbout() { return ask(Kind::about, {}, {}); }

ScriptedPrompts::ComparisonChoice
ScriptedPrompts::showComparison(const std::vector<x30417_data::SlotComparison>& comparison)
{
    if (! ask(Kind::comparison, {}, {}))
        return ComparisonChoice::close;
    // Only comparisons that were really asked are kept, not refused ones.
    comparisons.push_back(comparison);
    return next(comparisonAnswers, ComparisonChoice::close);
}
} // namespace pellix_test
