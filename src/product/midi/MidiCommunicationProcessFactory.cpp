/*
 * Binds each kind of transfer to the device manager's current communication context and returns it
 * as a process ready to run. The context is taken when the process is created, so creation belongs
 * right before the run, which is how MidiCommunicationManager uses it. Nothing is sent or received
 * here.
 */
#include "product/midi/MidiCommunicationProcessFactory.h"

#include "product/midi/TransferProcesses.h"

namespace x30417_midi
{
std::unique_ptr<midi::MidiCommunicationProcess>
MidiCommunicationProcessFactory::createReceiveLibraryProcess(x30417_data::LibraryData& target)
{
    return std::make_unique<ReceiveLibraryProcess>(CommunicationContext::fromDeviceManager(), target);
}

std::unique_ptr<midi::MidiCommunicationProcess>
MidiCommunicationProcessFactory::createWriteLibraryProcess(const x30417_data::LibraryData& source)
{
    return std::make_unique<WriteLibraryProcess>(CommunicationContext::fromDeviceManager(), source);
}

std::unique_ptr<midi::MidiCommunicationProcess>
MidiCommunicationProcessFactory::createReceiveSelectedProgramProcess(const std::vector<int>& programNumbers,
                                                                     x30417_data::LibraryData& target)
{
    // No title or status is passed, so the process uses its own defaults, unlike the read-back
    // below.
    return std::make_unique<ReceiveSelectedProgramProcess>(CommunicationContext::fromDeviceManager(), programNumbers,
                                                           target);
}

std::unique_ptr<midi::MidiCommunicationProcess>
MidiCommunicationProcessFactory::createReadBackProcess(const std::vector<int>& programNumbers,
                                                       x30417_data::LibraryData& target)
{
    // Reading back is an ordinary receive of the selected programs; only the two text keys differ,
    // so that the user sees a verification instead of a second receive.
    return std::make_unique<ReceiveSelectedProgramProcess>(CommunicationContext::fromDeviceManager(), programNumbers,
                                                           target, "VerifyTitle", "VerifyStatus");
}

std::unique_ptr<midi::MidiCommunicationProcess>
MidiCommunicationProcessFactory::createWriteSelectedProgramProcess(const std::vector<int>& programNumbers,
                                                                   const x30417_data::LibraryData& source)
{
    return std::make_unique<WriteSelectedProgramProcess>(CommunicationContext::fromDeviceManager(), programNumbers,
                                                         source);
}

std::unique_ptr<midi::MidiCommunicationProcess>
MidiCommunicationProcessFactory::createTransmitCurrentProgramProcess(const x30417_data::ProgramData& program)
{
    // AsyncCurrentProgramTransmitter builds the same process type itself, on its own thread, from
    // a context captured earlier on the message thread.
    return std::make_unique<TransmitCurrentProgramProcess>(CommunicationContext::fromDeviceManager(), program);
}
} // namespace x30417_midi
