/*
 * Publishes the state of a running process to its observers and runs one process on a thread of
 * its own. A setter stores its value, then posts an update unless the process is quiet. The
 * observers' call carries no values, so several quick changes can arrive as one and the getters
 * give the latest state. The thread hands itself to the process before running it, which lets the
 * process poll for a stop request.
 */
#include "midi/MidiCommunicationProcess.h"

namespace midi
{
MidiCommunicationProcess::~MidiCommunicationProcess() { cancelPendingUpdate(); }

void MidiCommunicationProcess::announceChange()
{
    if (! quiet)
        triggerAsyncUpdate();
}

void MidiCommunicationProcess::setProgress(float newProgress)
{
    progress = newProgress;
    announceChange();
}

void MidiCommunicationProcess::setStatusText(const juce::String& text)
{
    {
        const std::lock_guard<std::mutex> lock(textLock);
        statusText = text;
    }
    announceChange();
}

void MidiCommunicationProcess::setDetailText(const juce::String& text)
{
    {
        const std::lock_guard<std::mutex> lock(textLock);
        detailText = text;
    }
    announceChange();
}

juce::String MidiCommunicationProcess::getStatusText() const
{
    const std::lock_guard<std::mutex> lock(textLock);
    return statusText;
}

juce::String MidiCommunicationProcess::getDetailText() const
{
    const std::lock_guard<std::mutex> lock(textLock);
    return detailText;
}

bool MidiCommunicationProcess::threadShouldExit() const
{
    auto* running = thread.load();
    // Before setThread() the pointer is null and the answer is false.
    return running != nullptr && running->threadShouldExit();
}

void MidiCommunicationProcess::handleAsyncUpdate()
{
    notifyListeners([](MidiCommunicationProcessObserver& observer) { observer.processUpdated(); });
}

MidiCommunicationThread::MidiCommunicationThread(MidiCommunicationProcess& processToRun)
    : juce::Thread("MidiCommunicationThread"), process(processToRun)
{
}

MidiCommunicationThread::~MidiCommunicationThread()
{
    cancelPendingUpdate();
    stopThread(-1);
}

void MidiCommunicationThread::run()
{
    process.setThread(this);
    result = process.run();
    // Set after result, so a reader that sees hasFinished() true also gets the final result.
    finished = true;
    triggerAsyncUpdate();
}

void MidiCommunicationThread::handleAsyncUpdate()
{
    notifyListeners([](MidiCommunicationThreadListener& listener) { listener.threadFinished(); });
}
} // namespace midi
