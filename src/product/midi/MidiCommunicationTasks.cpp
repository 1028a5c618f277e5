#include "product/midi/MidiCommunicationTasks.h"

#include "midi/MidiDeviceManager.h"

#include <algorithm>

namespace x30417_midi
{
namespace
{
// Callers pass the Nak code because a refused request and a refused write are reported
// differently. Any kind not listed counts as success, so the list of kinds given to exchange must
// hold nothing but Broken, Nak and the reply wanted.
int resultOf(const AnalyzedInformation& reply, int nakResult)
{
    switch (reply.kind)
    {
    case AnalyzedInformation::None:
        return ErrorTimeout;
    case AnalyzedInformation::Broken:
        return ErrorMessageBroken;
    case AnalyzedInformation::Nak:
        return nakResult;
    default:
        return NoError;
    }
}
} // namespace

CommunicationContext CommunicationContext::fromDeviceManager()
{
    auto& manager = *midi::MidiDeviceManager::getInstance();
    return {&manager.getDriver(), manager.getFamilyId(), manager.getOpenOutputPortName()};
}

MidiCommunicationTask::MidiCommunicationTask(const CommunicationContext& context, int taskChannel)
    : channel(taskChannel), driver(context.driver), familyId(context.familyId)
{
    // Registered in the body, when queue and filler are both constructed, because messages may
    // arrive from this point on.
    if (driver != nullptr)
        driver->AddListener(&filler);
}

MidiCommunicationTask::~MidiCommunicationTask()
{
    // Waits for a notification in progress (the driver holds its listener lock
    // while it calls listeners).
    if (driver != nullptr)
        driver->RemoveListener(&filler);
}

AnalyzedInformation MidiCommunicationTask::waitFor(std::initializer_list<int> kinds, int timeoutMs,
                                                   const Acceptance& accept)
{
    // One deadline covers the whole wait, so discarded messages do not prolong it: with 3000 ms,
    // an unrelated message after 2900 ms leaves 100 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (auto message = queue.popWaitingUntil(deadline))
    {
        // Messages of another family or manufacturer come back as None and are passed over, unless
        // the caller lists None.
        auto information = MidiMessageAnalyzer::analyze(message->GetData(), message->GetSize(), familyId);
        if (std::find(kinds.begin(), kinds.end(), information.kind) != kinds.end() && (! accept || accept(information)))
            return information;
    }
    return {};
}

AnalyzedInformation MidiCommunicationTask::exchange(const juce::MemoryBlock& message, std::initializer_list<int> kinds,
                                                    int timeoutMs, const Acceptance& accept)
{
    queue.clear();
    // Without a driver nothing is sent and no listener fills the queue, so the wait runs its full
    // time and ends as a time-out.
    if (driver != nullptr)
        driver->Out(static_cast<int>(message.getSize()), static_cast<const std::uint8_t*>(message.getData()));
    return waitFor(kinds, timeoutMs, accept);
}

int DeviceInquiry::inquire()
{
    const auto reply = exchange(SysExGenerator::makeIdentityRequest(), {AnalyzedInformation::IdentityReply}, 3000);
    if (reply.kind != AnalyzedInformation::IdentityReply)
        return ErrorTimeout;

    // The analyser gives this kind only to messages of exactly 15 bytes, so the fixed indexes
    // below lie inside the payload.
    const auto* bytes = static_cast<const std::uint8_t*>(reply.payload.getData());
    // The family id comes low byte first here, unlike in the dump messages: 0x62 then 0x01 is 1 *
    // 256 + 98 = 354. The first identity reply decides, even if another device sent it.
    if (bytes[5] != manufacturerId || bytes[7] * 256 + bytes[6] != familyId)
        return ErrorTargetDevice;
    channel = bytes[2] & 0x0F;
    return NoError;
}

int ProgramDataReceiver::requestProgram(int programNumber)
{
    // Only the dump of the program asked for: a dump of another program (an
    // instrument that answers twice, or sends unasked) would land in the wrong slot.
    const auto reply =
        exchange(generator().makeProgramDumpRequest(programNumber),
                 {AnalyzedInformation::Broken, AnalyzedInformation::ProgramDump, AnalyzedInformation::Nak}, 5000,
                 [programNumber](const AnalyzedInformation& information) {
                     // Broken and Nak carry no program number, so they must pass the filter;
                     // otherwise a refusal would be noticed only as a time-out.
                     return information.kind != AnalyzedInformation::ProgramDump || information.number == programNumber;
                 });
    const auto result = resultOf(reply, ErrorReceiveNakOnReceive);
    // On failure the program of the previous successful request stays in place.
    if (result == NoError)
        program.setBinary(reply.payload);
    return result;
}

int ProgramDataTransmitter::sendProgram(int programNumber, const x30417_data::ProgramData& program)
{
    // An Ack does not say which program it confirms, so programs have to be sent one at a time,
    // each waiting for its answer.
    return resultOf(exchange(generator().makeProgramDump(programNumber, program),
                             {AnalyzedInformation::Broken, AnalyzedInformation::Ack, AnalyzedInformation::Nak}, 3000),
                    ErrorReceiveNakOnWrite);
}

int CurrentProgramTransmitter::sendCurrentProgram(const x30417_data::ProgramData& program)
{
    return resultOf(exchange(generator().makeCurrentProgramDump(program),
                             {AnalyzedInformation::Broken, AnalyzedInformation::Ack, AnalyzedInformation::Nak}, 5000),
                    ErrorReceiveNakOnWrite);
}

int GlobalDataReceiver::requestGlobalData()
{
    const auto reply =
        exchange(generator().makeGlobalDumpRequest(),
                 {AnalyzedInformation::Broken, AnalyzedInformation::GlobalDump, AnalyzedInformation::Nak}, 5000);
    const auto result = resultOf(reply, ErrorReceiveNakOnReceive);
    if (result == NoError)
        globalData = reply.payload;
    return result;
}

int GlobalDataTransmitter::sendGlobalData(const juce::MemoryBlock& data)
{
    return resultOf(exchange(generator().makeGlobalDump(data),
                             {AnalyzedInformation::Broken, AnalyzedInformation::Ack, AnalyzedInformation::Nak}, 3000),
                    ErrorReceiveNakOnWrite);
}
} // namespace x30417_midi
