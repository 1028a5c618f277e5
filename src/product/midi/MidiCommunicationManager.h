#pragma once

#include "data/Singleton.h"
#include "midi/MidiCommunicationProcess.h"
#include "product/data/CurrentProgramSender.h"
#include "product/data/LibraryData.h"
#include "product/midi/AsyncCurrentProgramTransmitter.h"

#include <juce_events/juce_events.h>

#include <vector>

namespace x30417_midi
{
/** Runs every communication with the instrument: the transfers one at a time
    through the installed process runner (the progress dialog in the librarian),
    and the current program in the background. Message thread only. */
class MidiCommunicationManager : public Singleton<MidiCommunicationManager>,
                                 public juce::DeletedAtShutdown,
                                 private x30417_data::CurrentProgramSender
{
public:
    ~MidiCommunicationManager() override;

    /** Stops the background transmitter, then runs the process: 0 success, 1 otherwise. */
    int runProcess(midi::MidiCommunicationProcess& process);

    int receiveLibrary(x30417_data::LibraryData& target);
    int writeLibrary(const x30417_data::LibraryData& source);
    int receiveSelectedPrograms(const std::vector<int>& programNumbers, x30417_data::LibraryData& target);
    int writeSelectedPrograms(const std::vector<int>& programNumbers, const x30417_data::LibraryData& source);
    /** Receives programs just sent, under the verification's own title. */
    int readBackPrograms(const std::vector<int>& programNumbers, x30417_data::LibraryData& target);

    /** Hands the program to the background transmitter unless a transfer runs. */
    void requestCurrentProgramTransmission(const x30417_data::ProgramData& program);

    bool isBusy() const noexcept { return busy; }
    /** Stops sending the current program in the background (before the ports change). */
    void stopBackgroundTransmission();
    AsyncCurrentProgramTransmitter& getTransmitter() noexcept { return transmitter; }

    /** Sets how processes are run (the librarian installs its dialog); without
        one, processes run headless. The runner must outlive its installation. */
    static void setProcessRunner(midi::MidiCommunicationProcessRunner* runner) noexcept;
    /** The installed runner, or nullptr. */
    static midi::MidiCommunicationProcessRunner* getProcessRunner() noexcept;

private:
    friend class Singleton<MidiCommunicationManager>;
    MidiCommunicationManager();

    void sendCurrentProgram(const x30417_data::ProgramData& program) override;
    int runBusy(midi::MidiCommunicationProcess& process);

    AsyncCurrentProgramTransmitter transmitter;
    bool busy = false;
};

/** Runs a process on a thread of its own and pumps the message loop until it
    has ended, after opening the instrument's ports; reports progress through a
    callback. Used by the command-line tool and by tests. */
class HeadlessProcessRunner : public midi::MidiCommunicationProcessRunner
{
public:
    /** Called on the message thread whenever the process reports something. */
    std::function<void(const midi::MidiCommunicationProcess&)> onUpdate;
    /** Asks the running process to stop at its next check. */
    std::function<bool()> shouldCancel;
    /** The last process's result code (not just 0/1). */
    int lastResult = 0;

    int runProcess(midi::MidiCommunicationProcess& process) override;
};
} // namespace x30417_midi
