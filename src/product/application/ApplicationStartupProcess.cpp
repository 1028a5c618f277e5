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
    // A search that ended behind a dialog of the command line has already
    // found the ports, and its receive is on its way: a second search would
    // send identity requests on every port while that receive runs.
    if (scanFinishedBeforeReceiveSet)
        return;
    if (x30417_preferences::PreferencesData::getInstance()->getBool("MidiPortAutoScan", true))
        midi::MidiDeviceManager::getInstance()->startScan();
    else
        triggerAsyncUpdate();
}

void ApplicationStartupProcess::setStartupReceive(std::function<void()> receive)
{
    startupReceive = std::move(receive);
    if (scanFinishedBeforeReceiveSet)
        triggerAsyncUpdate();
}

void ApplicationStartupProcess::handleAsyncUpdate()
{
    midi::MidiDeviceManager::getInstance()->openPorts();
    // Later scans (from the preferences) only reopen the ports.
    if (startupReceiveDone)
        return;
    // A scan can end while the start-up still runs (behind a dialog of the
    // command line, say): the receive then waits until it is set.
    if (startupReceive == nullptr)
    {
        scanFinishedBeforeReceiveSet = true;
        return;
    }
    startupReceiveDone = true;
    if (! fileOpenedFromCommandLine && x30417_preferences::PreferencesData::getInstance()->getBool("AutoReceive", true))
        startupReceive();
}
} // namespace x30417_application
