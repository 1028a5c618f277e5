#pragma once

#include <juce_core/juce_core.h>

namespace x30417_application
{
/** The steps of start-up that belong to the interface; the window layer
    supplies them, a run without windows passes none. */
class StartupInterfaceSteps
{
public:
    virtual ~StartupInterfaceSteps() = default;
    /** Chooses the fonts of the language (before any window or named font). */
    virtual void setUpFonts() = 0;
    /** Creates the menus' command manager, in its place among the global
        objects (after the modal-dialog state). */
    virtual void createMenus() = 0;
    /** Registers the named fonts (after the singletons, before the preferences apply). */
    virtual void registerNamedFonts() = 0;
};

/** The start-up of the librarian up to its windows, in its fixed order: the
    language, the fonts, the preferences with their defaults, the global
    objects, the instrument's identity, the named fonts, the preferences
    applied, the factory presets into an empty preset folder, the framework's
    Japanese texts, the init library and the preset list. Run once, with the
    services installed (ScopedServiceInstallation). A preset that cannot be
    read ends the preset list there without a message. Message thread only. */
void startLibrarianCore(const juce::MemoryBlock& factoryPresetFile, StartupInterfaceSteps* interfaceSteps = nullptr);
} // namespace x30417_application
