/*
 * Declares one creation function per kind of transfer, each returning a process that the caller
 * owns and passes to a runner. Callers see only the general process interface, so the concrete
 * transfer classes stay out of this header.
 */
#pragma once

#include "midi/MidiCommunicationProcess.h"
#include "product/data/LibraryData.h"
#include "product/midi/MidiCommunicationTasks.h"

#include <memory>
#include <vector>

namespace x30417_midi
{
/** Makes the transfer processes, bound to the device manager's driver
    (message thread). The libraries and the program must outlive the process. */
class MidiCommunicationProcessFactory
{
public:
    // Received programs are written into the target while the process runs, so callers pass a
    // scratch library and adopt it only on success.
    static std::unique_ptr<midi::MidiCommunicationProcess>
    createReceiveLibraryProcess(x30417_data::LibraryData& target);
    static std::unique_ptr<midi::MidiCommunicationProcess>
    createWriteLibraryProcess(const x30417_data::LibraryData& source);
    static std::unique_ptr<midi::MidiCommunicationProcess>
    createReceiveSelectedProgramProcess(const std::vector<int>& programNumbers, x30417_data::LibraryData& target);
    static std::unique_ptr<midi::MidiCommunicationProcess>
    createWriteSelectedProgramProcess(const std::vector<int>& programNumbers, const x30417_data::LibraryData& source);
    // Receives like createReceiveSelectedProgramProcess, but under the verification's texts; the
    // target should be separate from the library that was sent, or there would be nothing to
    // compare.
    static std::unique_ptr<midi::MidiCommunicationProcess> createReadBackProcess(const std::vector<int>& programNumbers,
                                                                                 x30417_data::LibraryData& target);
    static std::unique_ptr<midi::MidiCommunicationProcess>
    createTransmitCurrentProgramProcess(const x30417_data::ProgramData& program);
};
} // namespace x30417_midi
