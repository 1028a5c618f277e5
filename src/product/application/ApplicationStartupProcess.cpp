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
    // Later scans (from the preferences) only reopen the ports.
    if (startupReceiveDone)
        return;
    startupReceiveDone = true;
    if (! fileOpenedFromCommandLine && startupReceive != nullptr &&
        x30417_preferences::PreferencesData::getInstance()->getBool("AutoReceive", true))
        startupReceive();
}
} // namespace x30417_application
