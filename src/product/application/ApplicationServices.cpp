/*
 * Installs a set of services into the program's global hooks for the lifetime of one object. The
 * constructor first remembers what each hook held, then sets the new values; the destructor puts
 * the old ones back. Nested installations must therefore end in reverse order, or an outer one's
 * values would come back too late.
 */
#include "product/application/ApplicationServices.h"

#include "midi/MidiCommunicationProcess.h"
#include "platform/CZTRClipboard.h"
#include "platform/MidiPortNameSource.h"
#include "platform/midi/CZTRMidi.h"
#include "platform/midi/CZTRMidiService.h"
#include "product/midi/MidiCommunicationManager.h"
#include "product/preferences/PreferencesDataUpdater.h"

namespace x30417_application
{
/** Runs transfers through whatever prompts are installed at the time. */
class ScopedServiceInstallation::PromptedProcessRunner final : public midi::MidiCommunicationProcessRunner
{
public:
    int runProcess(midi::MidiCommunicationProcess& process) override
    {
        // Looks the prompts up on each call, so prompts installed later are used without a new
        // runner.
        return getPrompts().runCommunicationProcess(process);
    }
};

// The list font target is only remembered here, not set; one installed during this object's life
// is still undone at its end.
ScopedServiceInstallation::ScopedServiceInstallation(const ApplicationServices& services)
    : previousMidiService(CZTRMidiService::getInstalled()), previousClipboard(CZTRClipboardService::getInstalled()),
      previousPortNames(MidiPortNameSource::getInstalled()), previousPrompts(getInstalledPrompts()),
      previousProcessRunner(x30417_midi::MidiCommunicationManager::getProcessRunner()),
      previousPortSettingsTarget(x30417_preferences::PreferencesDataUpdater::getMidiPortSettingsTarget()),
      previousListFontTarget(x30417_preferences::PreferencesDataUpdater::getListFontTarget()),
      previousMidiTrace(CZTRMidi::getTraceHook()), promptedRunner(std::make_unique<PromptedProcessRunner>())
{
    CZTRMidiService::install(services.midiService);
    CZTRClipboardService::install(services.clipboard);
    MidiPortNameSource::install(services.portNames);
    installPrompts(services.prompts);
    // An explicit runner wins; with prompts alone the transfers go through them, and with neither
    // the runner is null.
    auto* runner = services.processRunner;
    if (runner == nullptr && services.prompts != nullptr)
        runner = promptedRunner.get();
    x30417_midi::MidiCommunicationManager::setProcessRunner(runner); // nullptr: headless
    x30417_preferences::PreferencesDataUpdater::setMidiPortSettingsTarget(&portSettingsApplier);
    CZTRMidi::setTraceHook(services.midiTrace);
}

ScopedServiceInstallation::~ScopedServiceInstallation()
{
    CZTRMidi::setTraceHook(previousMidiTrace);
    x30417_preferences::PreferencesDataUpdater::setListFontTarget(previousListFontTarget);
    x30417_preferences::PreferencesDataUpdater::setMidiPortSettingsTarget(previousPortSettingsTarget);
    // The runner made here is destroyed only after this body, so the manager has let go of it by
    // then.
    x30417_midi::MidiCommunicationManager::setProcessRunner(previousProcessRunner);
    installPrompts(previousPrompts);
    MidiPortNameSource::install(previousPortNames);
    CZTRClipboardService::install(previousClipboard);
    CZTRMidiService::install(previousMidiService);
}
} // namespace x30417_application
