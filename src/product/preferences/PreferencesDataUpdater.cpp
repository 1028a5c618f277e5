/*
 * Pushes stored preferences into two receivers that other code registers here. The receiver
 * pointers sit at file scope, so all updater objects share them and hold no state of their own.
 * Each update reads the preferences afresh and passes the values on if a receiver is set. The font
 * step also triggers the change broadcaster.
 */
#include "product/preferences/PreferencesDataUpdater.h"

#include "application/PreferencesDataChangeBroadcaster.h"
#include "product/preferences/PreferencesData.h"

namespace x30417_preferences
{
namespace
{
// Neither target is owned: it has to outlive its registration, or be replaced by null first.
MidiPortSettingsTarget* midiPortSettingsTarget = nullptr;
ListFontTarget* listFontTarget = nullptr;
} // namespace

void PreferencesDataUpdater::setMidiPortSettingsTarget(MidiPortSettingsTarget* target) noexcept
{
    midiPortSettingsTarget = target;
}

void PreferencesDataUpdater::setListFontTarget(ListFontTarget* target) noexcept { listFontTarget = target; }

MidiPortSettingsTarget* PreferencesDataUpdater::getMidiPortSettingsTarget() noexcept { return midiPortSettingsTarget; }

ListFontTarget* PreferencesDataUpdater::getListFontTarget() noexcept { return listFontTarget; }

int PreferencesDataUpdater::listFontHeightForRowHeight(int rowHeight) noexcept
{
    // The cast cuts the fraction: a row of 24 gives 14.4, so 14.
    return static_cast<int>(static_cast<float>(rowHeight) * 0.6f);
}

void PreferencesDataUpdater::updateMidiPorts()
{
    if (midiPortSettingsTarget == nullptr)
        return;

    const auto& preferences = *PreferencesData::getInstance();
    if (preferences.getBool("MidiPortAutoScan", true))
        midiPortSettingsTarget->useAutomaticPortSearch();
    else
        midiPortSettingsTarget->useManualPorts(preferences.getString("MidiInPort", {}),
                                               preferences.getString("MidiOutPort", {}));
}

void PreferencesDataUpdater::updateFontSize()
{
    const auto rowHeight = PreferencesData::getInstance()->getInt("ProgramListHeight", 0);
    if (listFontTarget != nullptr)
        listFontTarget->setListFontHeight(static_cast<float>(listFontHeightForRowHeight(rowHeight)));
    // Triggered even when no font target is installed.
    application::PreferencesDataChangeBroadcaster::getInstance()->triggerChange();
}

void PreferencesDataUpdater::update()
{
    updateMidiPorts();
    updateFontSize();
}

void PreferencesDataUpdater::updateAndRescan()
{
    updateMidiPorts();
    // The search starts only after updateMidiPorts has put the target into automatic mode; with
    // manual ports there is none.
    if (midiPortSettingsTarget != nullptr && PreferencesData::getInstance()->getBool("MidiPortAutoScan", true))
        midiPortSettingsTarget->startPortSearch();
    updateFontSize();
}
} // namespace x30417_preferences
