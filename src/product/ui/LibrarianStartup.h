#pragma once

#include "product/application/ApplicationStartup.h"
#include "product/application/ApplicationStartupProcess.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace x30417_ui
{
/** The interface steps of the start-up: the librarian's look for every
    window (the framework's file browser too) with the interface faces of the
    language set on it, then the named fonts. The look must outlive every
    window; it stays the default until reset. */
class InterfaceStartupSteps final : public x30417_application::StartupInterfaceSteps
{
public:
    explicit InterfaceStartupSteps(juce::LookAndFeel& defaultLook) : lookAndFeel(defaultLook) {}

    void setUpFonts() override;
    void createMenus() override;
    void registerNamedFonts() override;

private:
    juce::LookAndFeel& lookAndFeel;
};

/** The librarian's whole start-up with its windows, in order: the start-up
    of the data side (with the look and the fonts between its steps), the main
    window, the ports, the command line's files, the preset window (while the
    preferences show it), then the device search of the start-up process,
    after which the library is received (unless a file was opened or
    "AutoReceive" is off). The services must be installed (ScopedServiceInstallation) and
    the look-and-feel must outlive every window. Message thread only. */
void startLibrarian(x30417_application::ApplicationStartupProcess& startupProcess, juce::LookAndFeel& lookAndFeel,
                    const juce::MemoryBlock& factoryPresetFile, const juce::StringArray& commandLine = {});
} // namespace x30417_ui
