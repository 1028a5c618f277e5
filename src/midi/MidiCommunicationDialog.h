#pragma once

#include "midi/MidiCommunicationProcess.h"
#include "product/ui/DefaultLookAndFeel.h"
#include "ui/ProgressBarComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace midi
{
/** A window without title-bar buttons: it closes only through its content. */
class DialogWithNoCloseButton : public juce::DocumentWindow
{
public:
    DialogWithNoCloseButton(const juce::String& title, juce::Colour background);
};

/** Shows a running process: status, optional detail, progress, Cancel; when
    the process has ended, closes by itself on success or shows the result with
    OK. The modal loop ends with 0 for success and 1 for anything else. */
class MidiCommunicationDialog : public juce::Component,
                                public juce::Button::Listener,
                                public MidiCommunicationProcessObserver,
                                public MidiCommunicationThreadListener,
                                private juce::AsyncUpdater
{
public:
    explicit MidiCommunicationDialog(MidiCommunicationProcess& processToShow);
    ~MidiCommunicationDialog() override;

    void resized() override;
    void visibilityChanged() override;
    void buttonClicked(juce::Button*) override;
    void processUpdated() override;
    void threadFinished() override;

    /** The result the dialog itself ended its loop with, if it did. */
    std::optional<int> getEndResult() const noexcept { return endResult; }

    juce::Label& getStatusLabel() noexcept { return statusLabel; }
    juce::TextEditor& getDetailEditor() noexcept { return detailEditor; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    ui::ProgressBarComponent& getProgressBar() noexcept { return progressBar; }

private:
    void handleAsyncUpdate() override; // the ports could not be opened
    void showOkButton();
    void endModalLoop(int result);

    x30417_ui::DefaultLookAndFeel lookAndFeel;
    MidiCommunicationProcess& process;
    std::unique_ptr<MidiCommunicationThread> thread;
    bool closeAutomatically = false;
    bool started = false;
    std::optional<int> endResult;
    ui::ProgressBarComponent progressBar{"ProgressBar"};
    juce::TextButton okButton{"Button"};
    juce::TextButton cancelButton{"CancelButton"};
    juce::Label statusLabel{"StatusMessage"};
    juce::TextEditor detailEditor{"DetailMessage"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiCommunicationDialog)
};

/** Shows the dialog for a process modally and returns the loop's result.
    Counts as failed (1) when the loop ends any other way (the application
    quits). The caller marks the modal-dialog state (the librarian's prompts do). */
int runMidiCommunicationDialog(const juce::String& title, MidiCommunicationProcess& process);
} // namespace midi
