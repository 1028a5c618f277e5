/*
 * Puts the librarian's questions on screen as modal dialogs and turns each outcome into a plain
 * value for the caller. The entry points share one course: a DialogOnScreen is made first, a
 * dialog already showing makes the call return its fallback at once, and otherwise a component on
 * the stack runs until it is closed. Alerts, messages and the overwrite question pass through
 * showAlert, and both file questions through chooseFile, so the rule of one dialog at a time is
 * kept there. A refused question is not queued for later.
 */
#include "product/ui/DialogPrompts.h"

#include "components/AboutComponent.h"
#include "components/AlertDialogComponent.h"
#include "components/BackupChooserComponent.h"
#include "components/CompareDialogComponent.h"
#include "components/DialogSupport.h"
#include "components/FileChooserComponent.h"
#include "components/PreferencesEditComponent.h"
#include "components/PresetInformationEditComponent.h"
#include "components/WriteWarningComponent.h"
#include "midi/MidiCommunicationDialog.h"
#include "platform/CZTRResource.h"
#include "ui/DesktopRepaint.h"
#include "ui/ModalDialogState.h"

#include <cstdio>

namespace x30417_ui
{
namespace
{
/** A dialog's time on screen; the windows it covered are repainted when it ends. */
class DialogOnScreen
{
public:
    DialogOnScreen() = default;
    ~DialogOnScreen()
    {
        // A refused dialog covered nothing, so only one that was really shown asks for the
        // repaint. The functions declare their DialogOnScreen before the dialog's component, and
        // locals are destroyed in reverse order, so the component is already gone when this runs.
        if (! scope.wasAlreadyShowing())
            ui::repaintDesktopWindowsSoon();
    }
    bool wasAlreadyShowing() const noexcept { return scope.wasAlreadyShowing(); }

private:
    // Held for the object's whole lifetime; as a member it outlives the destructor's body, which
    // still asks it.
    ui::ModalDialogScope scope;
    JUCE_DECLARE_NON_COPYABLE(DialogOnScreen)
};

/** With PELLIX_LOG_PROMPTS set, every question goes to the standard error as
    it is asked ("prompt: TITLE: TEXT") and as it is answered ("answer: TITLE:
    RESULT"), one line each, so that whoever drives the librarian from outside
    (or helps a user with it) can read what it asked. */
bool promptsAreLogged()
{
    // Read once, at the first call, and kept: changing the variable later in the run has no
    // effect. An empty value counts as not set.
    static const bool logged = juce::SystemStats::getEnvironmentVariable("PELLIX_LOG_PROMPTS", {}).isNotEmpty();
    return logged;
}

void logPrompt(const char* what, const juce::String& title, const juce::String& text)
{
    if (! promptsAreLogged())
        return;
    // Each break character becomes its own space, so "A\r\nB" is written as "A  B" with two
    // spaces.
    const auto line = juce::String(what) + ": " + title + ": " + text.replace("\r", " ").replace("\n", " ");
    std::fprintf(stderr, "%s\n", line.toRawUTF8());
    // A prompt must be readable while its dialog is still open, so the line may not wait in a
    // buffer until the modal call returns.
    std::fflush(stderr);
}
} // namespace

int DialogPrompts::showAlert(int type, const juce::String& title, const juce::String& message)
{
    DialogOnScreen scope;
    // Leaves before anything is logged, so a refused alert writes neither a prompt nor an answer
    // line.
    if (scope.wasAlreadyShowing())
        return notShown;
    logPrompt("prompt", title, message);
    AlertDialogComponent content(type, message);
    const auto result = runModalDialog(content, title);
    logPrompt("answer", title, juce::String(result));
    return result;
}

bool DialogPrompts::showMessage(const juce::String& title, const juce::String& message)
{
    // True says only that the message was shown, not how it was closed.
    return showAlert(AlertDialogComponent::messageOnly, title, message) != notShown;
}

int DialogPrompts::askOkCancel(const juce::String& title, const juce::String& message)
{
    return showAlert(AlertDialogComponent::okCancel, title, message);
}

int DialogPrompts::askYesNoCancel(const juce::String& title, const juce::String& message)
{
    return showAlert(AlertDialogComponent::yesNoCancel, title, message);
}

// Makes no DialogOnScreen of its own and checks nothing: chooseFile must already hold one when it
// calls this.
std::optional<juce::File> DialogPrompts::chooseWithFrameworkBrowser(Purpose purpose, const juce::String& title,
                                                                    const juce::String& patterns,
                                                                    const juce::File& start)
{
    // Saving never asks about an existing name here: the caller forces the
    // extension first and asks about the file it will really write.
    const auto mode =
        purpose == Purpose::open ? juce::FileBrowserComponent::openMode : juce::FileBrowserComponent::saveMode;
    // The browser keeps a plain pointer to this filter and the chooser is built on the browser, so
    // the order of these three declarations matters: the filter has to be destroyed last.
    juce::WildcardFileFilter filter(patterns, {}, {});
    juce::FileBrowserComponent browser(mode | juce::FileBrowserComponent::canSelectFiles, start, &filter, nullptr);
    FileChooserComponent chooser(browser);
    // A confirmed dialog can still have no file selected, so the count is checked before the first
    // selection is read.
    if (runModalDialog(chooser, title) == 0 || browser.getNumSelectedFiles() == 0)
        return std::nullopt;
    const auto chosen = browser.getSelectedFile(0);
    return chosen == juce::File() ? std::nullopt : std::optional<juce::File>(chosen);
}

std::optional<juce::File> DialogPrompts::chooseFile(Purpose purpose, const juce::String& title,
                                                    const juce::String& patterns, const juce::File& start)
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return std::nullopt;

    // Without a folder the chooser opens where the platform chooses.
    logPrompt("prompt", title, patterns);
    std::optional<juce::File> result;
    // The platform's dialog is used only when it is available and the framework's was not asked
    // for. Both branches leave the result empty when nothing was chosen.
    if (fileChoosers == FileChoosers::framework || ! juce::FileChooser::isPlatformDialogAvailable())
    {
        result = chooseWithFrameworkBrowser(purpose, title, patterns, start);
    }
    else
    {
        juce::FileChooser chooser(title, start, patterns, true);
        // The false turns off the platform dialog's own overwrite warning, for the same reason as
        // in the framework's browser: the final name is not settled yet.
        const bool chosen =
            purpose == Purpose::open ? chooser.browseForFileToOpen() : chooser.browseForFileToSave(false);
        if (chosen && chooser.getResult() != juce::File())
            result = chooser.getResult();
    }
    logPrompt("answer", title, result ? result->getFullPathName() : juce::String());
    return result;
}

std::optional<juce::File> DialogPrompts::chooseFileToOpen(const juce::String& title, const juce::String& patterns,
                                                          const juce::File& folder)
{
    return chooseFile(Purpose::open, title, patterns, folder);
}

std::optional<juce::File> DialogPrompts::chooseFileToSave(const juce::String& title, const juce::String& patterns,
                                                          const juce::File& suggested)
{
    return chooseFile(Purpose::save, title, patterns, suggested);
}

// The path replaces FLNM after translation, so a translated text has to keep that placeholder or
// the question will not name the file. Only the answer yes allows overwriting.
bool DialogPrompts::confirmOverwrite(const juce::File& file)
{
    // The framework's own overwrite question, in its words (translated with
    // the framework's texts).
    const auto message = TRANS("There's already a file called: FLNM").replace("FLNM", file.getFullPathName()) + "\n\n" +
                         TRANS("Are you sure you want to overwrite it?");
    return showAlert(AlertDialogComponent::okCancel, TRANS("File already exists"), message) == yes;
}

std::optional<juce::File> DialogPrompts::chooseBackup(const juce::String& title,
                                                      const juce::Array<juce::File>& newestFirst)
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return std::nullopt;
    // Logs the number of files, not their names: three give "prompt: TITLE: 3 backups".
    logPrompt("prompt", title, juce::String(newestFirst.size()) + " backups");
    BackupChooserComponent chooser(newestFirst);
    std::optional<juce::File> result;
    if (runModalDialog(chooser, title) == 1)
        result = chooser.getChosenBackup();
    logPrompt("answer", title, result ? result->getFullPathName() : juce::String());
    return result;
}

// Blocks until the dialog ends and passes its result through unchanged. With another dialog
// showing it returns 1 and the process is never handed to a dialog.
int DialogPrompts::runCommunicationProcess(midi::MidiCommunicationProcess& process)
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return 1;
    logPrompt("prompt", process.getTitle(), "progress");
    const auto result = midi::runMidiCommunicationDialog(process.getTitle(), process);
    // The status text is read after the dialog has ended, so the line carries the text the process
    // finished with.
    logPrompt("answer", process.getTitle(), juce::String(result) + " " + process.getStatusText());
    return result;
}

std::optional<x30417_data::PresetInformation> DialogPrompts::editPresetInformation(const juce::String& title)
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return std::nullopt;
    PresetInformationEditComponent editor;
    runModalDialog(editor, title);
    // The editor itself says whether its input was accepted; the dialog's result is not used.
    if (! editor.wasAccepted())
        return std::nullopt;
    return editor.getInformation();
}

bool DialogPrompts::confirmWriting()
{
    DialogOnScreen scope;
    // A warning that could not be shown counts as a refusal, so writing is never confirmed without
    // an answer.
    if (scope.wasAlreadyShowing())
        return false;
    const auto title = getLocalizedString("WriteWarningDialogTitle");
    logPrompt("prompt", title, "write warning");
    WriteWarningComponent warning;
    const auto confirmed = runModalDialog(warning, title) == 1;
    logPrompt("answer", title, confirmed ? "1" : "0");
    return confirmed;
}
bool DialogPrompts::editPreferences()
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return false;
    PreferencesEditComponent editor;
    // Only the result 1 counts as confirmed; any other way out gives false, as does a refused
    // dialog.
    return runModalDialog(editor, getLocalizedString("PreferencesDialogTitle")) == 1;
}

bool DialogPrompts::showAbout()
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return false;
    AboutComponent about;
    runModalDialog(about, getLocalizedString("AboutDialogTitle"));
    // True means the window was shown, whatever closed it.
    return true;
}

DialogPrompts::ComparisonChoice
DialogPrompts::showComparison(const std::vector<x30417_data::SlotComparison>& comparison)
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return ComparisonChoice::close;
    const auto title = getLocalizedString("CompareDialogTitle");
    // Counted for the log only; the dialog gets the whole comparison, equal slots included.
    const auto differing = static_cast<int>(x30417_data::getDifferingSlots(comparison).size());
    logPrompt("prompt", title, juce::String(differing) + " differ");
    CompareDialogComponent dialog(comparison);
    const auto result = runModalDialog(dialog, title);
    logPrompt("answer", title, juce::String(result));
    switch (result)
    {
    case CompareDialogComponent::sendChanged:
        return ComparisonChoice::sendChanged;
    case CompareDialogComponent::takeFromInstrument:
        return ComparisonChoice::takeFromInstrument;
    // Every result other than the two actions means close, so dismissing the dialog changes
    // nothing.
    default:
        return ComparisonChoice::close;
    }
}
} // namespace x30417_ui
