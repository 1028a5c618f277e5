#pragma once

#include "product/application/LibrarianPrompts.h"

namespace x30417_ui
{
/** The librarian's questions as modal dialogs: its own alerts, the framework's
    file chooser, the preset information editor, the write warning and the
    progress dialog of a transfer. This is the one place that marks the
    modal-dialog state: it is set while any of them is up (an external file
    chooser is not modal for our windows, so the state is what keeps menus and
    drops quiet meanwhile), and a prompt asked for while it is set is not
    shown. Message thread only. */
class DialogPrompts : public x30417_application::LibrarianPrompts
{
public:
    enum class FileChoosers
    {
        platform, ///< the desktop's own chooser when one is installed, else the framework's
        framework ///< always the framework's own file browser
    };

    explicit DialogPrompts(FileChoosers choosers = FileChoosers::platform) : fileChoosers(choosers) {}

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
    enum class Purpose
    {
        open,
        save
    };

    static int showAlert(int type, const juce::String& title, const juce::String& message);
    /** `start` is the folder to start in, or for saving the file to offer. */
    std::optional<juce::File> chooseFile(Purpose purpose, const juce::String& title, const juce::String& patterns,
                                         const juce::File& start);
    /** The framework's own chooser, run in the application's modal loop,
        with the keyboard in its file name box. */
    static std::optional<juce::File> chooseWithFrameworkBrowser(Purpose purpose, const juce::String& title,
                                                                const juce::String& patterns, const juce::File& start);

    FileChoosers fileChoosers;
};
} // namespace x30417_ui
