#pragma once

#include "product/application/LibrarianPrompts.h"
#include "product/midi/MidiPortSettingsApplier.h"

#include <functional>
#include <memory>

class CZTRClipboardService;
class CZTRMidiService;
class MidiPortNameSource;
namespace midi
{
class MidiCommunicationProcessRunner;
}
namespace x30417_preferences
{
class ListFontTarget;
}

namespace x30417_application
{
/** The services the librarian runs on, given to it once at start-up: the
    application passes the real ones, tests pass fakes. A null entry means the
    default noted beside it. */
struct ApplicationServices
{
    /** Where MIDI ports come from; nullptr: the operating system's service. */
    CZTRMidiService* midiService = nullptr;
    /** The port names of the preferences; nullptr: those of the MIDI service. */
    MidiPortNameSource* portNames = nullptr;
    /** Every question to the user; nullptr: nothing is shown. */
    LibrarianPrompts* prompts = nullptr;
    /** How transfers run; nullptr: through the prompts (the progress dialog),
        or headless when there are no prompts either. */
    midi::MidiCommunicationProcessRunner* processRunner = nullptr;
    /** The system clipboard; nullptr: none (nothing can be copied or pasted). */
    CZTRClipboardService* clipboard = nullptr;
    /** The port driver's failure texts; empty: discarded. */
    std::function<void(const juce::String&)> midiTrace;
};

/** Installs the services into every global hook of the librarian for its
    lifetime and puts back what was installed before when it ends. Install
    before start-up and remove only after the global objects are gone, since
    the device manager closes its ports through the MIDI service. The services
    must outlive the installation. Message thread only. */
class ScopedServiceInstallation
{
public:
    explicit ScopedServiceInstallation(const ApplicationServices& services);
    ~ScopedServiceInstallation();

    ScopedServiceInstallation(const ScopedServiceInstallation&) = delete;
    ScopedServiceInstallation& operator=(const ScopedServiceInstallation&) = delete;

private:
    class PromptedProcessRunner;

    CZTRMidiService* previousMidiService;
    CZTRClipboardService* previousClipboard;
    MidiPortNameSource* previousPortNames;
    LibrarianPrompts* previousPrompts;
    midi::MidiCommunicationProcessRunner* previousProcessRunner;
    x30417_preferences::MidiPortSettingsTarget* previousPortSettingsTarget;
    x30417_preferences::ListFontTarget* previousListFontTarget;
    std::function<void(const juce::String&)> previousMidiTrace;

    std::unique_ptr<PromptedProcessRunner> promptedRunner;
    x30417_midi::MidiPortSettingsApplier portSettingsApplier;
};
} // namespace x30417_application
