#include "product/ui/DialogPrompts.h"

#include "components/AboutComponent.h"
#include "components/AlertDialogComponent.h"
#include "components/DialogSupport.h"
#include "components/PreferencesEditComponent.h"
#include "components/PresetInformationEditComponent.h"
#include "components/WriteWarningComponent.h"
#include "midi/MidiCommunicationDialog.h"
#include "platform/CZTRResource.h"
#include "ui/DesktopRepaint.h"
#include "ui/ModalDialogState.h"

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
        if (! scope.wasAlreadyShowing())
            ui::repaintDesktopWindowsSoon();
    }
    bool wasAlreadyShowing() const noexcept { return scope.wasAlreadyShowing(); }

private:
    ui::ModalDialogScope scope;
    JUCE_DECLARE_NON_COPYABLE(DialogOnScreen)
};
} // namespace

int DialogPrompts::showAlert(int type, const juce::String& title, const juce::String& message)
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return notShown;
    AlertDialogComponent content(type, message);
    return runModalDialog(content, title);
}

bool DialogPrompts::showMessage(const juce::String& title, const juce::String& message)
{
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

std::optional<juce::File> DialogPrompts::chooseFile(Purpose purpose, const juce::String& title,
                                                    const juce::String& patterns)
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return std::nullopt;

    // No initial file or folder: the chooser opens where the platform chooses.
    juce::FileChooser chooser(title, juce::File(), patterns, fileChoosers == FileChoosers::platform);
    // Saving never asks about an existing name here: the caller forces the
    // extension first and asks about the file it will really write.
    const bool chosen = purpose == Purpose::open ? chooser.browseForFileToOpen() : chooser.browseForFileToSave(false);
    if (! chosen || chooser.getResult() == juce::File())
        return std::nullopt;
    return chooser.getResult();
}

std::optional<juce::File> DialogPrompts::chooseFileToOpen(const juce::String& title, const juce::String& patterns)
{
    return chooseFile(Purpose::open, title, patterns);
}

std::optional<juce::File> DialogPrompts::chooseFileToSave(const juce::String& title, const juce::String& patterns)
{
    return chooseFile(Purpose::save, title, patterns);
}

bool DialogPrompts::confirmOverwrite(const juce::File& file)
{
    // The framework's own overwrite question, in its words (translated with
    // the framework's texts).
    const auto message = TRANS("There's already a file called: FLNM").replace("FLNM", file.getFullPathName()) + "\n\n" +
                         TRANS("Are you sure you want to overwrite it?");
    return showAlert(AlertDialogComponent::okCancel, TRANS("File already exists"), message) == yes;
}

int DialogPrompts::runCommunicationProcess(midi::MidiCommunicationProcess& process)
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return 1;
    return midi::runMidiCommunicationDialog(process.getTitle(), process);
}

std::optional<x30417_data::PresetInformation> DialogPrompts::editPresetInformation(const juce::String& title)
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return std::nullopt;
    PresetInformationEditComponent editor;
    runModalDialog(editor, title);
    if (! editor.wasAccepted())
        return std::nullopt;
    return editor.getInformation();
}

bool DialogPrompts::confirmWriting()
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return false;
    WriteWarningComponent warning;
    return runModalDialog(warning, getLocalizedString("WriteWarningDialogTitle")) == 1;
}
bool DialogPrompts::editPreferences()
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return false;
    PreferencesEditComponent editor;
    return runModalDialog(editor, getLocalizedString("PreferencesDialogTitle")) == 1;
}

bool DialogPrompts::showAbout()
{
    DialogOnScreen scope;
    if (scope.wasAlreadyShowing())
        return false;
    AboutComponent about;
    runModalDialog(about, getLocalizedString("AboutDialogTitle"));
    return true;
}
} // namespace x30417_ui
