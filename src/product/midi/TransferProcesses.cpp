#include "product/midi/TransferProcesses.h"

#include "platform/CZTRResource.h"
#include "platform/midi/CZTRMidiService.h"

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

juce::String getFailureText(int result, int slot, bool instrumentGone)
{
    if (result == NoError || result == Canceled)
        return {};
    const auto label = x30417_data::getSlotLabel(slot);
    if (instrumentGone)
        return label.isEmpty() ? getLocalizedString("TransferFailureGone")
                               : getLocalizedString("TransferFailureGoneAt").replace("%1", label);
    if (label.isEmpty())
        return {};
    switch (result)
    {
    case ErrorReceiveNakOnReceive:
    case ErrorReceiveNakOnWrite:
    case ErrorReceiveWriteError:
        return getLocalizedString("TransferFailureRefused").replace("%1", label);
    case ErrorTimeout:
        return getLocalizedString("TransferFailureNoAnswer").replace("%1", label);
    case ErrorMessageBroken:
        return getLocalizedString("TransferFailureBroken").replace("%1", label);
    default:
        return {};
    }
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

int TransferProcess::errorExit(int result, int slot)
{
    setStatusText(getResultText(result));
    // Only a silence may mean that the instrument was unplugged.
    const auto failure = getFailureText(result, slot, result == ErrorTimeout && instrumentGone());
    const auto detail = getResultDetailText(result);
    setDetailText(failure.isEmpty() || detail.isEmpty() ? failure + detail : failure + "\n" + detail);
    return result;
}

bool TransferProcess::instrumentGone() const
{
    if (context.outputPortName.isEmpty())
        return false;
    for (const auto& port : CZTRMidiService::get().getOutputPorts())
        if (port.name == context.outputPortName)
            return false;
    return true;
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

    ProgramDataReceiver receiver(context, channel);
    for (int slot = 0; slot < x30417_data::slotCount && ! threadShouldExit(); ++slot)
    {
        if (const auto result = receiver.requestProgram(slot); result != NoError)
            return errorExit(result, slot);
        // The binary as received, with empty metadata.
        library.getProgram(slot) = x30417_data::ProgramData();
        library.getProgram(slot).setBinary(
            juce::MemoryBlock(receiver.program.getBinary().data(), x30417_data::programBinarySize));
        // The bar moves with every program: a slow instrument must not look hung.
        setProgress(static_cast<float>(slot + 1) / static_cast<float>(x30417_data::slotCount));
    }
    if (threadShouldExit())
        return cancelExit();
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
    const auto count = programNumbers.size();
    for (size_t j = 0; j < count && ! threadShouldExit(); ++j)
    {
        const int number = programNumbers[j];
        if (const auto result = receiver.requestProgram(number); result != NoError)
            return errorExit(result, number);
        library.getProgram(number) = x30417_data::ProgramData();
        library.getProgram(number).setBinary(
            juce::MemoryBlock(receiver.program.getBinary().data(), x30417_data::programBinarySize));
        setProgress(static_cast<float>(j + 1) / static_cast<float>(count));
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
        if (const auto result = transmitter.sendProgram(slot, library.getProgram(slot)); result != NoError)
            return errorExit(result, slot);
        setProgress(static_cast<float>(slot) / 14.0f);
    }
    if (threadShouldExit())
        return cancelExit();

    // The global data is read and written back unchanged.
    GlobalDataReceiver receiver(context, channel);
    if (const auto result = receiver.requestGlobalData(); result != NoError)
        return errorExit(result);
    if (threadShouldExit())
        return cancelExit();

    auto globalData = receiver.globalData;
    globalData.setSize(globalDataSize, true);
    GlobalDataTransmitter transmitter2(context, channel);
    if (const auto result = transmitter2.sendGlobalData(globalData); result != NoError)
        return errorExit(result);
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
        if (const auto result = transmitter.sendProgram(number, library.getProgram(number)); result != NoError)
            return errorExit(result, number);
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
