/*
 * Runs whole transfers between a library and the instrument as a series of exchanges. Each run
 * sets up the dialog texts, asks the instrument for its identity and channel, then builds its
 * tasks with that channel and handles the programs one after another. The first failure ends the
 * run through errorExit, and a requested stop is noticed between exchanges, not during one. What
 * was transferred before a failure or a cancel is not undone. Libraries and programs are held by
 * reference, so they must outlive the process.
 */
#include "product/midi/TransferProcesses.h"

#include "platform/CZTRResource.h"

namespace x30417_midi
{
namespace
{
// Indexed by the MidiCommunicationResult value, so the order must follow the enum: 3 is
// ErrorTimeout and picks the fourth key. A new code needs its key at the same position.
const char* const resultKeys[] = {"MidiCommunicationNoError",
                                  "MidiCommunicationCanceled",
                                  "MidiCommunicationErrorFailedToOpenDialog",
                                  "MidiCommunicationErrorTimeout",
                                  "MidiCommunicationErrorTargetDevice",
                                  "MidiCommunicationErrorReceiveNakOnReceive",
                                  "MidiCommunicationErrorReceiveNakOnWrite",
                                  "MidiCommunicationErrorReceiveWriteError",
                                  "MidiCommunicationErrorMessageBroken"};
} // namespace

juce::String getResultText(int result)
{
    // The range test guards the array access; an unknown code gives an empty text. The upper bound
    // names the last enum value and must move if codes are added after it.
    return result >= 0 && result <= ErrorMessageBroken ? getLocalizedString(resultKeys[result]) : juce::String();
}

juce::String getResultDetailText(int result)
{
    // A cancel has no detail text, so it is left out before a key is built.
    if (result < 0 || result > ErrorMessageBroken || result == Canceled)
        return {};
    return getLocalizedString(juce::String(resultKeys[result]) + "Detail");
}

TransferProcess::TransferProcess(const CommunicationContext& communication, const char* title, const char* status,
                                 bool canCancel)
    : context(communication), titleKey(title), statusKey(status), cancelable(canCancel)
{
}

juce::String TransferProcess::getTitle() const { return getLocalizedString(titleKey); }

// Clears what the dialog shows, so that no detail text is left when a run ends without setting
// one.
void TransferProcess::start()
{
    setProgress(0.0f);
    setStatusText(getLocalizedString(statusKey));
    setDetailText({});
}

int TransferProcess::inquire()
{
    // Channel 0 by default is enough here, because the identity request is the same for every
    // channel. The task stops listening when this method returns, before the transfer's own tasks
    // are made.
    DeviceInquiry inquiry(context);
    const auto result = inquiry.inquire();
    // Copied on failure too, but then it is still 0 and the callers stop on the result.
    channel = inquiry.channel;
    return result;
}

// Hands the code back so that a run can show the error and return it in one statement.
int TransferProcess::errorExit(int result)
{
    setStatusText(getResultText(result));
    setDetailText(getResultDetailText(result));
    return result;
}

// The detail text is not touched; start has already emptied it.
int TransferProcess::cancelExit()
{
    setStatusText(getResultText(Canceled));
    return Canceled;
}

ReceiveLibraryProcess::ReceiveLibraryProcess(const CommunicationContext& communication,
                                             x30417_data::LibraryData& target)
    : TransferProcess(communication, "ConnectionReceiveLibraryTitle", "CommunicationProcessReceiveLibrary", true),
      library(target)
{
}

int ReceiveLibraryProcess::run()
{
    start();
    if (const auto result = inquire(); result != NoError)
        return errorExit(result);

    // Made after the inquiry, because the channel is fixed into the task here. One receiver serves
    // all slots, as exchange empties its queue before each request.
    ProgramDataReceiver receiver(context, channel);
    for (int slot = 0; slot < x30417_data::slotCount && ! threadShouldExit(); ++slot)
    {
        // The slot is overwritten only after its dump has arrived, so a failed request leaves that
        // slot as it was, while earlier slots already hold new programs.
        if (const auto result = receiver.requestProgram(slot); result != NoError)
            return errorExit(result);
        // The binary as received, with empty metadata.
        library.getProgram(slot) = x30417_data::ProgramData();
        library.getProgram(slot).setBinary(
            juce::MemoryBlock(receiver.program.getBinary().data(), x30417_data::programBinarySize));
    }
    // The loop ends both when all slots are done and on a stop request, so the flag is asked again
    // to tell them apart. A stop during the last slot therefore still counts as a cancel.
    if (threadShouldExit())
        return cancelExit();
    setProgress(1.0f);
    return NoError;
}

ReceiveSelectedProgramProcess::ReceiveSelectedProgramProcess(const CommunicationContext& communication,
                                                             std::vector<int> numbers, x30417_data::LibraryData& target,
                                                             const char* title, const char* status)
    : TransferProcess(communication, title, status, true), programNumbers(std::move(numbers)), library(target)
{
}

int ReceiveSelectedProgramProcess::run()
{
    start();
    if (const auto result = inquire(); result != NoError)
        return errorExit(result);

    ProgramDataReceiver receiver(context, channel);
    // An empty list skips the loop, so the division by count below is never reached with zero, and
    // the run succeeds after the inquiry alone.
    const auto count = programNumbers.size();
    for (size_t j = 0; j < count && ! threadShouldExit(); ++j)
    {
        // The number serves both as the instrument's program number and as the library slot, and
        // is not range checked here.
        const int number = programNumbers[j];
        if (const auto result = receiver.requestProgram(number); result != NoError)
            return errorExit(result);
        library.getProgram(number) = x30417_data::ProgramData();
        library.getProgram(number).setBinary(
            juce::MemoryBlock(receiver.program.getBinary().data(), x30417_data::programBinarySize));
        // Uses the index of the program just finished: four programs report 0, 0.25, 0.5 and 0.75.
        setProgress(static_cast<float>(j) / static_cast<float>(count));
    }
    return threadShouldExit() ? cancelExit() : NoError;
}

WriteLibraryProcess::WriteLibraryProcess(const CommunicationContext& communication,
                                         const x30417_data::LibraryData& source)
    : TransferProcess(communication, "ConnectionWriteLibraryTitle", "CommunicationProcessWriteLibrary", true),
      library(source)
{
}

int WriteLibraryProcess::run()
{
    start();
    if (const auto result = inquire(); result != NoError)
        return errorExit(result);

    ProgramDataTransmitter transmitter(context, channel);
    for (int slot = 0; slot < x30417_data::slotCount && ! threadShouldExit(); ++slot)
    {
        // sendProgram returns only after an Ack, a refusal, a broken message or a time-out, so the
        // next program is not sent before the last one is settled.
        if (const auto result = transmitter.sendProgram(slot, library.getProgram(slot)); result != NoError)
            return errorExit(result);
        setProgress(static_cast<float>(slot) / 14.0f);
    }
    // Leaves before the global data is touched; programs already acknowledged remain in the
    // instrument.
    if (threadShouldExit())
        return cancelExit();

    // The global data is read and written back unchanged.
    GlobalDataReceiver receiver(context, channel);
    // The transmitter above is still listening and also queues this reply, but each task reads
    // only its own queue.
    if (const auto result = receiver.requestGlobalData(); result != NoError)
        return errorExit(result);
    if (threadShouldExit())
        return cancelExit();

    auto globalData = receiver.globalData;
    // An accepted global dump already has 48 bytes, so this keeps the size; the second argument
    // would zero any bytes added.
    globalData.setSize(globalDataSize, true);
    GlobalDataTransmitter transmitter2(context, channel);
    if (const auto result = transmitter2.sendGlobalData(globalData); result != NoError)
        return errorExit(result);
    // A stop requested during the last exchange is reported as a cancel although the global data
    // has been acknowledged.
    return threadShouldExit() ? cancelExit() : NoError;
}

WriteSelectedProgramProcess::WriteSelectedProgramProcess(const CommunicationContext& communication,
                                                         std::vector<int> numbers,
                                                         const x30417_data::LibraryData& source)
    : TransferProcess(communication, "ConnectionWriteSelectedProgramTitle", "CommunicationProcessWriteSelectedProgram",
                      true),
      programNumbers(std::move(numbers)), library(source)
{
}

int WriteSelectedProgramProcess::run()
{
    start();
    if (const auto result = inquire(); result != NoError)
        return errorExit(result);

    ProgramDataTransmitter transmitter(context, channel);
    const auto count = programNumbers.size();
    for (size_t j = 0; j < count && ! threadShouldExit(); ++j)
    {
        const int number = programNumbers[j];
        // A refusal or time-out ends the run here, and the remaining numbers are not sent.
        if (const auto result = transmitter.sendProgram(number, library.getProgram(number)); result != NoError)
            return errorExit(result);
        setProgress(static_cast<float>(j) / static_cast<float>(count));
    }
    return threadShouldExit() ? cancelExit() : NoError;
}

// The last argument makes this process not cancelable, which fits a run that never asks
// threadShouldExit.
TransmitCurrentProgramProcess::TransmitCurrentProgramProcess(const CommunicationContext& communication,
                                                             const x30417_data::ProgramData& programToSend)
    : TransferProcess(communication, "ConnectionTransmitCurrentProgramTitle",
                      "CommunicationProcessTransmitCurrentProgram", false),
      program(programToSend)
{
}

int TransmitCurrentProgramProcess::run()
{
    start();
    if (const auto result = inquire(); result != NoError)
        return errorExit(result);

    CurrentProgramTransmitter transmitter(context, channel);
    // The message carries no program number, so no slot is named; the Ack is still awaited before
    // success is reported.
    if (const auto result = transmitter.sendCurrentProgram(program); result != NoError)
        return errorExit(result);
    return NoError;
}
} // namespace x30417_midi
