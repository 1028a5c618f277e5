#pragma once

#include "product/application/ApplicationStartup.h"
#include "product/application/ApplicationStartupProcess.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace x30417_ui
{
/** The fonts of the start-up: the interface faces of the language, then the
    named fonts. */
class InterfaceStartupSteps final : public x30417_application::StartupInterfaceSteps
{
public:
    void setUpFonts() override;
    void registerNamedFonts() override;
};

/** The librarian's whole start-up with its windows, in order: the default
    look-and-feel, the start-up of the data side (with the fonts between its
    steps), the main window, the ports, then the device search of the start-up
    process. The services must be installed (ScopedServiceInstallation) and
    the look-and-feel must outlive every window. Message thread only. */
void startLibrarian(x30417_application::ApplicationStartupProcess& startupProcess, juce::LookAndFeel& lookAndFeel,
                    const juce::MemoryBlock& factoryPresetFile);
} // namespace x30417_ui
