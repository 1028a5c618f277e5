#include "product/midi/AsyncCurrentProgramTransmitter.h"

#include "product/midi/TransferProcesses.h"

namespace x30417_midi
{
AsyncCurrentProgramTransmitter::AsyncCurrentProgramTransmitter() : juce::Thread("AsyncCurrentProgramTransmitter") {}

AsyncCurrentProgramTransmitter::~AsyncCurrentProgramTransmitter()
{
    stop();
    stopThread(-1);
}

void AsyncCurrentProgramTransmitter::request(const x30417_data::ProgramData& program,
                                             const CommunicationContext& context)
{
    bool startThread = false;
    {
        const std::lock_guard<std::mutex> guard(lock);
        pendingProgram = program;
        pendingContext = context;
        pending = true;
        startThread = ! active;
        active = true;
    }
    if (startThread)
    {
        // A thread that has just found nothing to do may not have ended yet;
        // it ends at once, and the new one takes the waiting program.
        waitForThreadToExit(-1);
        juce::Thread::startThread();
    }
}

void AsyncCurrentProgramTransmitter::stop()
{
    {
        const std::lock_guard<std::mutex> guard(lock);
        pending = false;
    }
    signalThreadShouldExit();
}

int AsyncCurrentProgramTransmitter::getTransmissionCount() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return transmissions;
}

void AsyncCurrentProgramTransmitter::run()
{
    for (;;)
    {
        CommunicationContext context;
        {
            // Deciding to end and clearing `active` happen under the lock, so a
            // request either sees the thread still active (and leaves its program
            // to it) or starts a new thread.
            const std::lock_guard<std::mutex> guard(lock);
            if (threadShouldExit() || ! pending)
            {
                active = false;
                return;
            }
            pending = false;
            sendingProgram = pendingProgram;
            context = pendingContext;
            ++transmissions;
        }

        TransmitCurrentProgramProcess process(context, sendingProgram);
        process.keepChangesQuiet(); // it is destroyed here, on this thread
        process.setThread(this);
        if (! process.shouldCloseAutomatically(process.run()))
            triggerAsyncUpdate(); // a failed transmission is not reported
    }
}
} // namespace x30417_midi
