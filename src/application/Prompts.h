#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace midi
{
class MidiCommunicationProcess;
}

namespace application
{
/** Every question the application asks its user, behind one interface, so
    that the commands asking them run without a display. The librarian's
    implementation shows modal dialogs and marks the modal-dialog state while
    one is up; tests answer from a script.

    A prompt asked for while another dialog is showing is not shown: the
    caller is told so through the documented "not shown" value.
    Message thread only. */
class Prompts
{
public:
    /** The answer of a question that was not shown because another dialog was up. */
    static constexpr int notShown = -1;

    /** Answers of the alerts, as the alert dialog ends. */
    enum Answer : int
    {
        cancel = 0, ///< Cancel, or the alert was closed
        yes = 1,    ///< Yes, or OK
        no = 2
    };

    virtual ~Prompts() = default;

    /** A message with OK. False when it was not shown. */
    virtual bool showMessage(const juce::String& title, const juce::String& message) = 0;
    /** OK and Cancel: yes, cancel or notShown. */
    virtual int askOkCancel(const juce::String& title, const juce::String& message) = 0;
    /** Yes, No and Cancel: yes, no, cancel or notShown. */
    virtual int askYesNoCancel(const juce::String& title, const juce::String& message) = 0;

    /** Lets the user pick one existing file; nothing when cancelled or not shown.
        `patterns` is a wildcard list such as "*.plxlib"; the chooser starts in
        `folder` when one is given (for a file: in its folder, on that file),
        else where the platform chooses. */
    virtual std::optional<juce::File> chooseFileToOpen(const juce::String& title, const juce::String& patterns,
                                                       const juce::File& folder) = 0;
    /** Lets the user name a file to write, without asking about an existing
        one: the caller settles the final name first and then asks
        confirmOverwrite about the file it will really write. The chooser
        offers `suggested` (its folder and its name) when one is given. */
    virtual std::optional<juce::File> chooseFileToSave(const juce::String& title, const juce::String& patterns,
                                                       const juce::File& suggested) = 0;
    /** Asks whether an existing file may be replaced; false for no or not shown. */
    virtual bool confirmOverwrite(const juce::File& file) = 0;

    /** Runs a communication with the instrument under its progress dialog:
        0 when it succeeded, 1 otherwise (also when it could not be shown). */
    virtual int runCommunicationProcess(midi::MidiCommunicationProcess& process) = 0;
};
} // namespace application
