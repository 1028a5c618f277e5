/*
 * Checks that a scoped installation puts a set of services into the global hooks and, when its
 * scope ends, puts back what the hooks held before. An outer installation fills the hooks first
 * and an inner one replaces them, so putting back can be told from merely clearing. Snapshots of
 * all hooks are taken before, during and after the inner scope and compared by pointer. When the
 * outer scope has ended too, the hooks must be empty.
 */
#include "ScriptedPrompts.h"
#include "TestSupport.h"
#include "platform/MidiPortNameSource.h"
#include "platform/midi/CZTRMidi.h"
#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/application/ApplicationServices.h"
#include "product/midi/MidiCommunicationManager.h"
#include "product/preferences/PreferencesDataUpdater.h"

namespace
{
struct FakePortNames : MidiPortNameSource
{
    PortNames getInputPortNames() override { return {juce::String("In")}; }
    PortNames getOutputPortNames() override { return {}; }
};

// Serves only as an address to compare, so the height is ignored.
struct FakeListFont : x30417_preferences::ListFontTarget
{
    void setListFontHeight(float) override {}
};

/** What every global hook holds at one moment. */
struct Hooks
{
    // These initialisers run when a Hooks object is created, so each object is a snapshot, and the
    // place where it is declared decides what it sees.
    CZTRMidiService* midiService = CZTRMidiService::getInstalled();
    MidiPortNameSource* portNames = MidiPortNameSource::getInstalled();
    x30417_application::LibrarianPrompts* prompts = x30417_application::getInstalledPrompts();
    midi::MidiCommunicationProcessRunner* runner = x30417_midi::MidiCommunicationManager::getProcessRunner();
    x30417_preferences::MidiPortSettingsTarget* portSettings =
        x30417_preferences::PreferencesDataUpdater::getMidiPortSettingsTarget();
    x30417_preferences::ListFontTarget* listFont = x30417_preferences::PreferencesDataUpdater::getListFontTarget();
    bool hasTrace = static_cast<bool>(CZTRMidi::getTraceHook());
};
} // namespace

TEST(ServiceInstallation, InstallsEveryServiceAndPutsBackWhatWasThere)
{
    // Something of its own in every hook first, so that "put back" is seen.
    CZTRVirtualMidiService outerService;
    FakePortNames outerNames;
    pellix_test::ScriptedPrompts outerPrompts;
    x30417_midi::HeadlessProcessRunner outerRunner;
    FakeListFont outerListFont;
    // The hooks keep plain pointers, so the services are declared outside the block and outlive
    // the installation that uses them.
    x30417_application::ApplicationServices outer;
    outer.midiService = &outerService;
    outer.portNames = &outerNames;
    outer.prompts = &outerPrompts;
    outer.processRunner = &outerRunner;
    outer.midiTrace = [](const juce::String&) {};
    {
        x30417_application::ScopedServiceInstallation outerInstallation(outer);
        // The list font is not part of the services; it is set directly, and must be set before
        // the snapshot below is taken.
        x30417_preferences::PreferencesDataUpdater::setListFontTarget(&outerListFont);
        const Hooks before;

        CZTRVirtualMidiService service;
        FakePortNames names;
        pellix_test::ScriptedPrompts prompts;
        // No process runner and no trace are given here. The installation must still supply a
        // runner, and it must clear the outer trace instead of leaving it in place.
        x30417_application::ApplicationServices services;
        services.midiService = &service;
        services.portNames = &names;
        services.prompts = &prompts;
        {
            x30417_application::ScopedServiceInstallation installation(services);
            const Hooks during;
            EXPECT_EQ(during.midiService, &service);
            EXPECT_EQ(&CZTRMidiService::get(), &service);
            EXPECT_EQ(during.portNames, &names);
            EXPECT_EQ(&x30417_application::getPrompts(), &prompts);
            EXPECT_NE(during.runner, nullptr) << "transfers run through the prompts";
            // The runner is made by the installation, so its address is not known here; it can
            // only be checked as present and not the outer one.
            EXPECT_NE(during.runner, before.runner);
            EXPECT_NE(during.portSettings, nullptr);
            EXPECT_NE(during.portSettings, before.portSettings);
            EXPECT_FALSE(during.hasTrace);
            // Declared after the installation, so it is destroyed first. The installation's
            // destructor then puts the outer target back, so the hook does not go on pointing to a
            // dead object.
            FakeListFont startupListFont; // as the start-up's fonts set one
            x30417_preferences::PreferencesDataUpdater::setListFontTarget(&startupListFont);
        }

        const Hooks after;
        EXPECT_EQ(after.midiService, before.midiService);
        EXPECT_EQ(after.portNames, before.portNames);
        EXPECT_EQ(after.prompts, before.prompts);
        EXPECT_EQ(after.runner, before.runner);
        EXPECT_EQ(after.portSettings, before.portSettings);
        // The inner scope changed this hook without going through the services, and it must be put
        // back all the same.
        EXPECT_EQ(after.listFont, &outerListFont);
        EXPECT_TRUE(after.hasTrace);
    }

    // Nothing installed at all: the system's MIDI, nothing asked, transfers headless.
    const Hooks none;
    EXPECT_EQ(none.midiService, nullptr);
    EXPECT_EQ(none.portNames, nullptr);
    EXPECT_EQ(none.prompts, nullptr);
    EXPECT_EQ(none.runner, nullptr);
    EXPECT_EQ(none.listFont, nullptr);
    EXPECT_FALSE(none.hasTrace);
}
