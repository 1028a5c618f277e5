#pragma once

#include "StartedLibrarian.h"
#include "product/ui/DefaultLookAndFeel.h"
#include "product/ui/DialogPrompts.h"
#include "product/ui/LibrarianStartup.h"

namespace pellix_test
{
/** The librarian started with its look, its fonts and its real dialogs (the
    framework's own file browser), as the application starts it, in one
    language, without MIDI ports of its own. */
class StartedInterface
{
public:
    explicit StartedInterface(CZTRResource::Table language) : librarian(services(), language, &interfaceSteps) {}

    ~StartedInterface() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    x30417_ui::DialogPrompts& getPrompts() noexcept { return prompts; }

private:
    x30417_application::ApplicationServices services()
    {
        x30417_application::ApplicationServices services;
        services.prompts = &prompts;
        return services;
    }

    x30417_ui::DefaultLookAndFeel lookAndFeel;
    x30417_ui::DialogPrompts prompts{x30417_ui::DialogPrompts::FileChoosers::framework};
    x30417_ui::InterfaceStartupSteps interfaceSteps{lookAndFeel};
    StartedLibrarian librarian;
};
} // namespace pellix_test
