#pragma once

#include "product/application/ApplicationStartupProcess.h"
#include "product/ui/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CZTRInstanceListener;

/** The application object: start-up, quit request and shut-down. */
class pellixLibrarianApplication : public juce::JUCEApplication
{
public:
    pellixLibrarianApplication() = default;

    const juce::String getApplicationName() override { return "Pellix T9 Librarian"; }
    /** The project's version, given by the build. */
    const juce::String getApplicationVersion() override { return PELLIX_VERSION; }
    bool moreThanOneInstanceAllowed() override;

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String& commandLine) override;
    void systemRequestedQuit() override;

    /** The channel on which later launches hand over their command lines
        (nullptr: nobody can reach this instance). Given by main() before the
        application starts; served from the start-up on. */
    static void adoptInstanceListener(std::unique_ptr<CZTRInstanceListener> listener);
    /** A file was opened: the start-up receive must not replace it. */
    void keepOpenedFile() noexcept { startupProcess.setFileOpenedFromCommandLine(); }

private:
    x30417_application::ApplicationStartupProcess startupProcess; // creates the device manager first
    x30417_ui::DefaultLookAndFeel lookAndFeel;
};
