/*
 * Plays the instrument's side of the MIDI conversation in memory. Incoming bytes are gathered into
 * whole system-exclusive messages, each is logged and acted on, and the answer goes through one
 * exit that applies the delivery faults. One mutex guards the programs, global data, faults,
 * identifiers and log. The public methods that touch this state take it, while the private helpers
 * expect it to be held already. Changes to the programs or global data are also copied to the
 * memory file when one is set.
 */
#include "product/midi/VirtualPellixT9.h"

#include "product/data/ProgramJson.h"

#include "product/data/LibraryData.h"
#include "product/midi/SysExMessages.h"

namespace x30417_midi
{
namespace
{
void appendByte(juce::MemoryBlock& block, int value)
{
    const auto byte = static_cast<std::uint8_t>(value);
    block.append(&byte, 1);
}
} // namespace

VirtualPellixT9::VirtualPellixT9() : globalData(globalDataSize, true)
{
    // The edit buffer starts as a copy of slot 0 and is separate from then on: a dump to either
    // one leaves the other unchanged.
    for (int slot = 0; slot < 14; ++slot)
        programs[static_cast<size_t>(slot)] = seedProgram(slot);
    currentProgram = programs[0];
    // With 48 bytes the values run from 1 to 236 in steps of 5, so no two are equal and a shifted
    // or swapped byte shows up in a comparison.
    for (size_t i = 0; i < globalDataSize; ++i)
        globalData[i] = static_cast<char>(i * 5 + 1);
}

// Off the service before anything of it goes: a message may be on its way in.
VirtualPellixT9::~VirtualPellixT9() { unplug(); }

x30417_data::ProgramData VirtualPellixT9::seedProgram(int slot)
{
    x30417_data::ProgramData program;
    juce::MemoryBlock binary(program.getBinary().data(), x30417_data::programBinarySize);
    // The different cycle lengths keep neighbouring slots apart. Slot 7 gets VCO1 7 % 6 = 1, VCO2
    // (7 / 2) % 6 = 3, scale 7 % 5 = 2 and repeat 0, because 7 is not a multiple of 3.
    binary[x30417_data::ProgramData::vco1Offset] = static_cast<char>(slot % 6);
    binary[x30417_data::ProgramData::vco2Offset] = static_cast<char>((slot / 2) % 6);
    binary[x30417_data::ProgramData::scaleOffset] = static_cast<char>(slot % 5);
    binary[x30417_data::ProgramData::repeatOffset] = static_cast<char>(slot % 3 == 0 ? 1 : 0);
    // The binary carries the name as well, so setName has to come after setBinary or the name
    // would be overwritten.
    program.setBinary(binary);
    program.setName(("Virtual " + x30417_data::getSlotLabel(slot)).toStdString());
    return program;
}

CZTRMidiPortInfo VirtualPellixT9::describeInput() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return {getPortName(), driverManufacturer, driverInputProduct};
}

CZTRMidiPortInfo VirtualPellixT9::describeOutput() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return {getPortName(), driverManufacturer, driverOutputProduct};
}

// Parsing is all or nothing: the first bad item discards everything read before it. For example,
// "refuse=3:5, delay=200" gives the refused set {3, 5} and a delay of 200, while "refuse=3,
// delay=x" gives no value.
std::optional<VirtualPellixT9::Faults> VirtualPellixT9::parseFaults(const juce::String& text)
{
    // A number list such as "3:5"; nothing when an entry is not a number in range.
    const auto numbers = [](const juce::String& list, int lowest, int highest) -> std::optional<std::vector<int>>
    {
        std::vector<int> result;
        for (const auto& entry : juce::StringArray::fromTokens(list, ":", ""))
        {
            // Allowing digits only rules out signs and spaces, and the limit of six characters
            // keeps getIntValue within the range of an int. An empty entry, as in "3::5", is
            // refused too.
            if (entry.isEmpty() || ! entry.containsOnly("0123456789") || entry.length() > 6)
                return std::nullopt;
            const auto value = entry.getIntValue();
            if (value < lowest || value > highest)
                return std::nullopt;
            result.push_back(value);
        }
        // An empty list, as in "refuse=", has no entries for the loop to reject, so it is caught
        // here.
        if (result.empty())
            return std::nullopt;
        return result;
    };

    Faults result;
    for (auto item : juce::StringArray::fromTokens(text, ",", ""))
    {
        // Spaces around an item are dropped and empty items are skipped, so a trailing comma does
        // no harm. A text made only of commas yields the default faults.
        item = item.trim();
        if (item.isEmpty())
            continue;
        const auto name = item.upToFirstOccurrenceOf("=", false, false);
        const auto value = item.fromFirstOccurrenceOf("=", false, false);
        // Without "=", the name is the whole item and the value is empty. This flag tells "silent"
        // from "silent=", so a switch given a value and a list item given none are both rejected.
        const bool hasValue = item.containsChar('=');
        if (name == "refuse" && hasValue)
        {
            const auto slots = numbers(value, 0, 13);
            if (! slots)
                return std::nullopt;
            // Repeated items add up: "refuse=3,refuse=5" equals "refuse=3:5". The same holds for
            // alter and chunks, whereas a repeated delay or unplug replaces the earlier one.
            result.refusedPrograms.insert(slots->begin(), slots->end());
        }
        else if (name == "delay" && hasValue)
        {
            const auto delay = numbers(value, 0, 60000);
            if (! delay || delay->size() != 1)
                return std::nullopt;
            result.replyDelayMs = delay->front();
        }
        else if (name == "unplug" && hasValue)
        {
            const auto slot = numbers(value, 0, 13);
            if (! slot || slot->size() != 1)
                return std::nullopt;
            result.unplugAtProgram = slot->front();
        }
        else if (name == "alter" && hasValue)
        {
            const auto slots = numbers(value, 0, 13);
            if (! slots)
                return std::nullopt;
            result.alteredPrograms.insert(slots->begin(), slots->end());
        }
        else if (name == "chunks" && hasValue)
        {
            const auto sizes = numbers(value, 1, 4096);
            if (! sizes)
                return std::nullopt;
            for (const auto size : *sizes)
                result.chunkSizes.push_back(static_cast<size_t>(size));
        }
        else if (hasValue)
            return std::nullopt;
        else if (name == "silent")
            result.silent = true;
        else if (name == "short-dumps")
            result.shortDumps = true;
        else if (name == "clock")
            result.interleaveClock = true;
        else if (name == "other-maker")
            result.otherMaker = true;
        else if (name == "twice")
            result.answerTwice = true;
        else if (name == "paced")
            result.paced = true;
        else if (name == "stray")
            result.strayDumps = true;
        else
            return std::nullopt;
    }
    return result;
}

void VirtualPellixT9::setFaults(const Faults& newFaults)
{
    // The whole set is replaced, so faults missing from the new one are switched off. The lock
    // makes the change wait until a block of incoming bytes has been dealt with.
    const std::lock_guard<std::mutex> guard(lock);
    faults = newFaults;
}

void VirtualPellixT9::setChannel(int newChannel)
{
    const std::lock_guard<std::mutex> guard(lock);
    // Only the low four bits count, so 16 becomes channel 0 and -1 becomes 15.
    channel = newChannel & 0x0F;
}

void VirtualPellixT9::setDriverIds(int manufacturer, int inputProduct, int outputProduct)
{
    const std::lock_guard<std::mutex> guard(lock);
    driverManufacturer = manufacturer;
    driverInputProduct = inputProduct;
    driverOutputProduct = outputProduct;
}

x30417_data::ProgramData VirtualPellixT9::getProgram(int slot) const
{
    const std::lock_guard<std::mutex> guard(lock);
    // at() throws std::out_of_range for a slot outside 0 to 13; a negative slot turns into a huge
    // index and throws as well.
    return programs.at(static_cast<size_t>(slot));
}

void VirtualPellixT9::setProgram(int slot, const x30417_data::ProgramData& program)
{
    const std::lock_guard<std::mutex> guard(lock);
    programs.at(static_cast<size_t>(slot)) = program;
    writeMemory();
}

void VirtualPellixT9::setMemoryFile(const juce::File& file)
{
    const std::lock_guard<std::mutex> guard(lock);
    memoryFile = file;
    writeMemory();
}

juce::String VirtualPellixT9::getMemoryAsJson() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return memoryAsJson();
}

juce::String VirtualPellixT9::memoryAsJson() const
{
    juce::Array<juce::var> slots;
    for (int slot = 0; slot < static_cast<int>(programs.size()); ++slot)
        slots.add(x30417_data::programToJson(x30417_data::getSlotLabel(slot), programs[static_cast<size_t>(slot)]));
    // The var made from this pointer in the return statement holds the reference count and deletes
    // the object, so it must not be deleted by hand.
    auto* root = new juce::DynamicObject();
    root->setProperty("programs", slots);
    root->setProperty("globalData",
                      juce::String::toHexString(globalData.getData(), static_cast<int>(globalData.getSize()), 0));
    return juce::JSON::toString(juce::var(root));
}

void VirtualPellixT9::writeMemory() const
{
    if (memoryFile == juce::File())
        return;
    // Whole or not at all: a reader never sees half a file.
    juce::TemporaryFile temporary(memoryFile);
    // If the temporary file cannot be written, the target is left alone and the caller is not
    // told.
    if (temporary.getFile().replaceWithText(memoryAsJson() + "\n"))
        temporary.overwriteTargetFileWithTemporary();
}

x30417_data::ProgramData VirtualPellixT9::getCurrentProgram() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return currentProgram;
}

juce::MemoryBlock VirtualPellixT9::getGlobalData() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return globalData;
}

namespace
{
juce::String describe(const std::uint8_t* m, size_t size)
{
    // The size is tested before m[4] is read. Both universal and search messages are recognised
    // here because they lie outside the protocol that the analyzer is asked about.
    if (size >= 5 && m[1] == 0x7E)
        return m[4] == 0x01 ? "IdentityRequest" : "IdentityReply";
    if (size >= 6 && m[1] == 0x42 && m[2] == 0x50)
        return m[3] == 0x00 ? "SearchRequest" : "SearchReply";
    const auto information = MidiMessageAnalyzer::analyze(m, size, pellixFamilyId);
    switch (information.kind)
    {
    case AnalyzedInformation::ProgramDumpRequest:
        return "ProgramDumpRequest " + juce::String(information.number);
    case AnalyzedInformation::ProgramDump:
        return "ProgramDump " + juce::String(information.number);
    case AnalyzedInformation::CurrentProgramDumpRequest:
        return "CurrentProgramDumpRequest";
    case AnalyzedInformation::CurrentProgramDump:
    {
        // The name is part of the dumped binary, so the payload is loaded into a scratch program
        // to read it for the log.
        x30417_data::ProgramData program;
        program.setBinary(information.payload);
        return "CurrentProgramDump " + program.getName();
    }
    case AnalyzedInformation::GlobalDumpRequest:
        return "GlobalDumpRequest";
    case AnalyzedInformation::GlobalDump:
        return "GlobalDump";
    case AnalyzedInformation::Ack:
        return "Ack";
    case AnalyzedInformation::Nak:
        return "Nak";
    case AnalyzedInformation::Broken:
        return "Broken";
    default:
        return "Other";
    }
}
} // namespace

juce::StringArray VirtualPellixT9::getWireLog() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return wireLog;
}

void VirtualPellixT9::clearWireLog()
{
    const std::lock_guard<std::mutex> guard(lock);
    wireLog.clear();
}

int VirtualPellixT9::getReceivedMessageCount() const
{
    const std::lock_guard<std::mutex> guard(lock);
    // Counts search and identity requests and protocol messages on this channel, even when the
    // answer is a refusal or silence. Messages for other channels are logged but not counted.
    return receivedMessages;
}

bool VirtualPellixT9::receivesAtCableSpeed() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return faults.paced;
}

void VirtualPellixT9::receivedFromLibrarian(const std::uint8_t* bytes, size_t size)
{
    // Held through handleMessage, reply and writeMemory. std::mutex is not recursive, so none of
    // these may call a public method that locks, such as getProgram.
    const std::lock_guard<std::mutex> guard(lock);
    for (size_t i = 0; i < size; ++i)
    {
        const auto byte = bytes[i];
        // The message in progress lives in a member, so it may be spread over several calls. F0
        // restarts it, and data bytes with no F0 before them are ignored. Bytes from F8 up match
        // no branch and are skipped: F0 42 F8 50 F7 is collected as F0 42 50 F7.
        if (byte == 0xF0)
            incoming.assign(1, byte);
        else if (! incoming.empty() && byte < 0x80)
            incoming.push_back(byte);
        else if (! incoming.empty() && byte == 0xF7)
        {
            incoming.push_back(byte);
            handleMessage(incoming);
            incoming.clear();
        }
        else if (byte >= 0x80 && byte < 0xF8)
            incoming.clear(); // another message: what was in progress is lost
    }
}

juce::MemoryBlock VirtualPellixT9::shortMessage(int function) const
{
    juce::MemoryBlock message;
    // The family number holds two 7-bit values in separate bytes, hence the shift by 8 and not 7.
    // The high one goes first here, while the search and identity answers put the low one first.
    // Channel 2 makes the third byte 0x32.
    for (const int byte :
         {0xF0, 0x42, 0x30 + channel, 0x00, (pellixFamilyId >> 8) & 0x7F, pellixFamilyId & 0x7F, function, 0xF7})
        appendByte(message, byte);
    return message;
}

void VirtualPellixT9::handleMessage(const std::vector<std::uint8_t>& m)
{
    const auto size = m.size();
    // Logged before any decision, so ignored and unanswered messages appear too.
    wireLog.add("in: " + describe(m.data(), size));

    // The device search: F0 42 50 00 echo F7, answered with the echo number.
    if (size == 6 && m[1] == 0x42 && m[2] == 0x50 && m[3] == 0x00)
    {
        // Answered whatever channel is set; the answer itself carries the channel to use from then
        // on.
        ++receivedMessages;
        juce::MemoryBlock answer;
        for (const int byte :
             {0xF0, 0x42, 0x50, 0x01, channel, static_cast<int>(m[4]), pellixFamilyId & 0x7F,
              (pellixFamilyId >> 8) & 0x7F, pellixMemberId & 0x7F, (pellixMemberId >> 8) & 0x7F, 1, 0, 0, 0, 0xF7})
            appendByte(answer, byte);
        reply(answer);
        return;
    }

    // Identity request (universal, any device id).
    if (size == 6 && m[1] == 0x7E && m[3] == 0x06 && m[4] == 0x01)
    {
        // The other-maker fault changes only the manufacturer byte of this identity answer. The
        // device search above still answers with 0x42.
        ++receivedMessages;
        juce::MemoryBlock identity;
        for (const int byte :
             {0xF0, 0x7E, channel, 0x06, 0x02, faults.otherMaker ? 0x41 : 0x42, pellixFamilyId & 0x7F,
              (pellixFamilyId >> 8) & 0x7F, pellixMemberId & 0x7F, (pellixMemberId >> 8) & 0x7F, 1, 0, 0, 0, 0xF7})
            appendByte(identity, byte);
        reply(identity);
        return;
    }

    // Our protocol, on our channel only.
    const auto information = MidiMessageAnalyzer::analyze(m.data(), size, pellixFamilyId);
    if (information.kind == AnalyzedInformation::None || (m[2] & 0x0F) != channel)
        return;
    ++receivedMessages;
    // The kind is checked along with the number, so requests and dumps of the current program or
    // global data cannot set off the unplugging.
    if (information.number == faults.unplugAtProgram && (information.kind == AnalyzedInformation::ProgramDumpRequest ||
                                                         information.kind == AnalyzedInformation::ProgramDump))
    {
        // Returns before the switch, so a program dump that triggers this is neither stored nor
        // acknowledged.
        unplug();
        return;
    }

    const SysExGenerator generator(channel, pellixFamilyId);
    // The modulo keeps the stray number within the 14 slots: a request for program 13 is preceded
    // by a dump of program 0. Search and identity requests have returned by now and get no stray.
    if (faults.strayDumps)
        reply(generator.makeProgramDump((information.number + 1) % 14, strayProgram()));
    // Only the two program cases below use this, so current program and global messages are never
    // refused through it.
    const bool refused = faults.refusedPrograms.count(information.number) != 0;
    switch (information.kind)
    {
    case AnalyzedInformation::ProgramDumpRequest:
        // The upper bound has to be tested before the number is used as an index, since the array
        // ends at 13.
        if (refused || information.number >= 14)
            reply(shortMessage(0x24));
        else
            reply(generator.makeProgramDump(information.number, programs[static_cast<size_t>(information.number)]));
        break;
    case AnalyzedInformation::CurrentProgramDumpRequest:
        reply(generator.makeCurrentProgramDump(currentProgram));
        break;
    case AnalyzedInformation::GlobalDumpRequest:
        reply(generator.makeGlobalDump(globalData));
        break;
    case AnalyzedInformation::ProgramDump:
        if (refused || information.number >= 14)
        {
            // A refused dump leaves both the slot and the memory file as they were.
            reply(shortMessage(0x24));
            break;
        }
        {
            // The extra braces limit the reference's scope; without them the later case labels
            // would jump past its initialization, which C++ does not allow.
            auto& stored = programs[static_cast<size_t>(information.number)];
            stored.setBinary(information.payload);
            // Acknowledged like any other dump: only a read-back shows the change.
            if (faults.alteredPrograms.count(information.number) != 0)
                stored = alteredProgram(stored);
        }
        // Written before the acknowledgement goes out, so a test that waits for the answer can
        // then read the new contents.
        writeMemory();
        reply(shortMessage(0x23));
        break;
    case AnalyzedInformation::CurrentProgramDump:
        // No writeMemory here, because the JSON copy does not include the current program.
        currentProgram.setBinary(information.payload);
        reply(shortMessage(0x23));
        break;
    case AnalyzedInformation::GlobalDump:
        globalData = information.payload;
        writeMemory();
        reply(shortMessage(0x23));
        break;
    case AnalyzedInformation::Broken:
        reply(shortMessage(0x24));
        break;
    default:
        // An Ack or Nak gets no answer of its own, so the two sides cannot keep answering each
        // other.
        break;
    }
}

x30417_data::ProgramData VirtualPellixT9::alteredProgram(const x30417_data::ProgramData& program)
{
    juce::MemoryBlock binary(program.getBinary().data(), x30417_data::programBinarySize);
    // Flipping one bit gives a different value for every input: 2 becomes 3 and 3 becomes 2. A
    // byte comparison after a read-back therefore always notices it.
    binary[alteredByte] = static_cast<char>(binary[alteredByte] ^ 0x01);
    auto altered = program;
    altered.setBinary(binary);
    return altered;
}

x30417_data::ProgramData VirtualPellixT9::strayProgram()
{
    x30417_data::ProgramData program;
    juce::MemoryBlock binary(static_cast<size_t>(x30417_data::programBinarySize));
    // 0x5A is 90, far above the 0 to 5 that the seeded programs hold in their VCO bytes.
    binary.fillWith(0x5A);
    program.setBinary(binary);
    program.setName("Stray");
    return program;
}

// The steps build on each other: log, shorten, insert clock bytes, then send. The log therefore
// shows the intended message once, even when it is sent damaged or twice.
void VirtualPellixT9::reply(const juce::MemoryBlock& message)
{
    // Returns ahead of the log, so a silent instrument leaves no "out:" lines.
    if (faults.silent)
        return;
    wireLog.add("out: " + describe(static_cast<const std::uint8_t*>(message.getData()), message.getSize()));

    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(message.getData()),
                                    static_cast<const std::uint8_t*>(message.getData()) + message.getSize());
    // Length alone tells dumps apart: the other answers are 8 or 15 bytes long, while a dump
    // carries at least the 48 bytes of global data.
    const bool isDump = bytes.size() > 20;
    if (faults.shortDumps && isDump)
    {
        // One byte short of the minimum length: the end byte moves forward.
        bytes.resize(bytes.size() - 2);
        // The resize removed the end byte and the last data byte, and this puts the end byte back.
        // A 100-byte dump shrinks to 98 and leaves with 99.
        bytes.push_back(0xF7);
    }
    if (faults.interleaveClock)
    {
        std::vector<std::uint8_t> withClock;
        for (size_t i = 0; i < bytes.size(); ++i)
        {
            withClock.push_back(bytes[i]);
            // A clock byte follows the 10th, 20th and later tenth bytes, but not the last byte of
            // the message. A 15-byte answer gets one and grows to 16.
            if (i % 10 == 9 && i + 1 < bytes.size())
                withClock.push_back(0xF8);
        }
        bytes = std::move(withClock);
    }

    Delivery delivery;
    delivery.chunkSizes = faults.chunkSizes;
    delivery.delayMs = faults.replyDelayMs;
    delivery.paced = faults.paced;
    // Both copies carry the same bytes and the same delivery settings.
    for (int copy = 0; copy < (faults.answerTwice ? 2 : 1); ++copy)
        sendToLibrarian(bytes, delivery);
}
} // namespace x30417_midi
