/*
 * Serialises traffic with the instrument. A transfer is made by the factory, marked busy and given
 * to the installed runner, or to a headless one when none is installed; background sending is
 * stopped first. Program changes arrive through the sender interface and go to the transmitter's
 * thread unless a transfer is busy. The headless runner opens the ports, works on a separate
 * thread and keeps the message loop turning meanwhile.
 */
#include "product/midi/MidiCommunicationManager.h"

#include "midi/MidiDeviceManager.h"
#include "platform/CZTRResource.h"
#include "product/data/CurrentProgramData.h"
#include "product/midi/MidiCommunicationProcessFactory.h"

namespace x30417_midi
{
namespace
{
HeadlessProcessRunner defaultRunner;
midi::MidiCommunicationProcessRunner* installedRunner = nullptr;
} // namespace

void MidiCommunicationManager::setProcessRunner(midi::MidiCommunicationProcessRunner* runner) noexcept
{
    installedRunner = runner;
}

midi::MidiCommunicationProcessRunner* MidiCommunicationManager::getProcessRunner() noexcept { return installedRunner; }

MidiCommunicationManager::MidiCommunicationManager()
{
    x30417_data::CurrentProgramData::getInstance()->setSender(this);
}

MidiCommunicationManager::~MidiCommunicationManager()
{
    // Unregistering comes first, so that no program change can start the transmitter again while
    // it is being shut down.
    if (auto* current = x30417_data::CurrentProgramData::getInstanceWithoutCreating())
        current->setSender(nullptr);
    // The transmitter's thread ends (and is joined) before the device manager goes.
    transmitter.stop();
    transmitter.stopThread(-1);
}

void MidiCommunicationManager::stopBackgroundTransmission()
{
    if (transmitter.isRunning())
    {
        transmitter.stop();
        transmitter.stopThread(-1);
    }
}

int MidiCommunicationManager::runProcess(midi::MidiCommunicationProcess& process)
{
    // The background thread is joined before the runner starts, so the two never talk to the
    // instrument at once.
    stopBackgroundTransmission();
    auto* runner = installedRunner != nullptr ? installedRunner : &defaultRunner;
    return runner->runProcess(process);
}

// Runners can dispatch messages while they wait, so program edits may arrive in the middle of a
// transfer; the flag makes requestCurrentProgramTransmission ignore them. Processes given straight
// to runProcess do not raise it.
int MidiCommunicationManager::runBusy(midi::MidiCommunicationProcess& process)
{
    busy = true;
    const auto result = runProcess(process);
    busy = false;
    return result;
}

int MidiCommunicationManager::receiveLibrary(x30417_data::LibraryData& target)
{
    // The temporary unique_ptr lives until the end of the full expression, so the process exists
    // for the whole of the run.
    return runBusy(*MidiCommunicationProcessFactory::createReceiveLibraryProcess(target));
}

int MidiCommunicationManager::writeLibrary(const x30417_data::LibraryData& source)
{
    return runBusy(*MidiCommunicationProcessFactory::createWriteLibraryProcess(source));
}

int MidiCommunicationManager::receiveSelectedPrograms(const std::vector<int>& programNumbers,
                                                      x30417_data::LibraryData& target)
{
    return runBusy(*MidiCommunicationProcessFactory::createReceiveSelectedProgramProcess(programNumbers, target));
}

int MidiCommunicationManager::writeSelectedPrograms(const std::vector<int>& programNumbers,
                                                    const x30417_data::LibraryData& source)
{
    return runBusy(*MidiCommunicationProcessFactory::createWriteSelectedProgramProcess(programNumbers, source));
}

int MidiCommunicationManager::readBackPrograms(const std::vector<int>& programNumbers, x30417_data::LibraryData& target)
{
    return runBusy(*MidiCommunicationProcessFactory::createReadBackProcess(programNumbers, target));
}

void MidiCommunicationManager::requestCurrentProgramTransmission(const x30417_data::ProgramData& program)
{
    // A request made during a transfer is dropped, not queued. The context is read here, on the
    // message thread, and handed to the transmitter with the program.
    if (! busy)
        transmitter.request(program, CommunicationContext::fromDeviceManager());
}

void MidiCommunicationManager::sendCurrentProgram(const x30417_data::ProgramData& program)
{
    requestCurrentProgramTransmission(program);
}

int HeadlessProcessRunner::runProcess(midi::MidiCommunicationProcess& process)
{
    auto& devices = *midi::MidiDeviceManager::getInstance();
    if (! devices.openPorts())
    {
        // Not found is reported only when automatic scanning is on and found no device; other
        // failures count as a port that would not open.
        const bool notFound = devices.isAutoScan() && ! devices.isDeviceFound();
        process.setStatusText(
            getLocalizedString(notFound ? "ConnectionErrorNotFoundPellix" : "ConnectionErrorFailedToOpenPort"));
        process.setDetailText({});
        lastResult = ErrorFailedToOpenDialog;
        // No observer is attached yet, so the failure has to be reported by hand.
        if (onUpdate)
            onUpdate(process);
        return 1;
    }

    struct Updates : midi::MidiCommunicationProcessObserver
    {
        HeadlessProcessRunner& runner;
        midi::MidiCommunicationProcess& process;
        Updates(HeadlessProcessRunner& r, midi::MidiCommunicationProcess& p) : runner(r), process(p) {}
        void processUpdated() override
        {
            if (runner.onUpdate)
                runner.onUpdate(process);
        }
    } updates(*this, process);
    // Attached before the thread starts, so that its first updates are not missed.
    process.addListener(&updates);

    midi::MidiCommunicationThread thread(process);
    thread.startThread();
    // Cancelling only asks the thread to end, so the loop keeps dispatching in steps of about 10
    // ms until it really has finished.
    while (! thread.hasFinished())
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        if (shouldCancel && shouldCancel())
            thread.signalThreadShouldExit();
    }
    thread.stopThread(-1);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1); // the last updates
    // Must follow the last dispatch, which may still call the observer, and precede the end of the
    // scope that destroys it.
    process.removeListener(&updates);

    lastResult = thread.getResult();
    // Callers get 0 or 1, as the process judges its own result; the detailed code stays in
    // lastResult.
    return process.shouldCloseAutomatically(lastResult) ? 0 : 1;
}
} // namespace x30417_midi
