#include "product/application/ApplicationStartupProcess.h"

#include "product/preferences/PreferencesData.h"

namespace x30417_application
{
ApplicationStartupProcess::ApplicationStartupProcess() { midi::MidiDeviceManager::getInstance()->addListener(this); }

ApplicationStartupProcess::~ApplicationStartupProcess()
{
    cancelPendingUpdate();
    if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
        manager->removeListener(this);
}

void ApplicationStartupProcess::deviceScanFinished() { triggerAsyncUpdate(); }

void ApplicationStartupProcess::startDeviceSearch()
{
    if (x30417_preferences::PreferencesData::getInstance()->getBool("MidiPortAutoScan", true))
        midi::MidiDeviceManager::getInstance()->startScan();
    else
        triggerAsyncUpdate();
}

void ApplicationStartupProcess::handleAsyncUpdate()
{
    midi::MidiDeviceManager::getInstance()->openPorts();
    // The library is received from the instrument here once the menus' command
    // manager exists to invoke it; later scans (from the preferences) only
    // reopen the ports.
    startupReceiveDone = true;
}
} // namespace x30417_application
