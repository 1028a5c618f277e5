#pragma once

#include "product/data/ProgramData.h"
#include "product/midi/MidiCommunicationTasks.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace x30417_midi
{
/** Sends the current program to the instrument's edit buffer in the
    background, without a dialog. The newest program handed over wins: one
    waiting while another is being sent replaces any older one. Failures are
    silent; the next change tries again. */
class AsyncCurrentProgramTransmitter : public juce::Thread, private juce::AsyncUpdater
{
public:
    AsyncCurrentProgramTransmitter();
    ~AsyncCurrentProgramTransmitter() override;

    /** Message thread. */
    void request(const x30417_data::ProgramData& program, const CommunicationContext& context);
    /** Message thread: drops a waiting program and asks the thread to end. */
    void stop();
    bool isRunning() const { return isThreadRunning(); }

    /** How many transmissions have run (for tests and diagnostics). */
    int getTransmissionCount() const;

private:
    void run() override;
    void handleAsyncUpdate() override {}

    mutable std::mutex lock;
    bool pending = false;
    bool active = false; // the thread has work or is about to look for it
    x30417_data::ProgramData pendingProgram;
    CommunicationContext pendingContext;
    x30417_data::ProgramData sendingProgram;
    int transmissions = 0;
};
} // namespace x30417_midi
