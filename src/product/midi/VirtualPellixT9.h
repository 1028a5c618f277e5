#pragma once

#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/data/ProgramData.h"

#include <array>
#include <mutex>
#include <optional>
#include <set>

namespace x30417_midi
{
/** A Pellix T9 inside the librarian: the instrument's side of the device
    search and of the system-exclusive protocol, holding 14 programs, the
    current (edit) program and 48 bytes of global data. It is one port pair of
    the virtual MIDI service, for users without the instrument and for tests,
    which can make it misbehave on purpose. */
class VirtualPellixT9 final : public CZTRVirtualMidiDevice
{
public:
    /** Ways to misbehave; all off by default. */
    struct Faults
    {
        std::set<int> refusedPrograms; // requests and dumps for these numbers get a refusal (Nak)
        bool silent = false;           // answers nothing at all
        int replyDelayMs = 0;
        bool shortDumps = false;        // dumps one byte shorter than their minimum
        std::vector<size_t> chunkSizes; // replies arrive in chunks of these sizes
        bool interleaveClock = false;   // a timing clock byte after every 10 bytes of a reply
        bool otherMaker = false;        // identifies as another manufacturer
        bool answerTwice = false;       // every reply is sent twice
        bool paced = false;             // both ways at the speed of a MIDI cable
        bool strayDumps = false;        // before every reply, a dump of another program nobody asked for
        int unplugAtProgram = -1;       // unplugged when a request or dump of this program arrives
        std::set<int> alteredPrograms;  // dumps for these numbers are acknowledged but stored with one byte changed
    };

    VirtualPellixT9();
    ~VirtualPellixT9() override;

    /** Reads faults from text, as the environment variable
        PELLIX_VIRTUAL_INSTRUMENT_FAULTS gives them to the running librarian:
        items separated by commas, each one of "refuse=3:5" (program numbers
        0 to 13), "silent", "delay=200" (milliseconds), "short-dumps",
        "chunks=3:5" (bytes), "clock", "other-maker", "twice", "paced",
        "stray", "unplug=3" (unplugged when program 3 is asked for or
        sent, and until the librarian starts again) and "alter=3:5" (dumps
        of these program numbers, 0 to 13, are acknowledged but stored with
        one byte changed; see alteredByte). Nothing for a text with an
        unknown item or a bad number. */
    static std::optional<Faults> parseFaults(const juce::String& text);

    juce::String getPortName() const override { return "Pellix T9 (virtual)"; }
    CZTRMidiPortInfo describeInput() const override;
    CZTRMidiPortInfo describeOutput() const override;
    void receivedFromLibrarian(const std::uint8_t* bytes, size_t size) override;
    bool receivesAtCableSpeed() const override;

    void setFaults(const Faults& faults);
    /** The MIDI channel it listens and answers on, 0 to 15 (0 by default). */
    void setChannel(int channel);
    /** The driver identifiers its ports report (55/5 and 55/6 by default). */
    void setDriverIds(int manufacturer, int inputProduct, int outputProduct);

    x30417_data::ProgramData getProgram(int slot) const;
    void setProgram(int slot, const x30417_data::ProgramData& program);
    x30417_data::ProgramData getCurrentProgram() const;

    /** Writes the memory (the 14 programs and the global data) as JSON to the
        file now and after every change, replacing it whole each time, so
        that a test of the running librarian can read what it holds. An empty
        file: no more writing. */
    void setMemoryFile(const juce::File& file);
    /** {"programs": [the list's objects of `pellix-t9-tool list --json`],
        "globalData": hex}. */
    juce::String getMemoryAsJson() const;
    juce::MemoryBlock getGlobalData() const;
    /** How many messages of the protocol it has received. */
    int getReceivedMessageCount() const;
    /** What went over the wire, in order: "in: …" for what it received, "out: …"
        for what it answered, for example "in: ProgramDumpRequest 3". */
    juce::StringArray getWireLog() const;
    void clearWireLog();

    /** The programs it starts with: recognisable, each different. */
    static x30417_data::ProgramData seedProgram(int slot);
    /** What an altered program number keeps of a dump it receives: the
        program with the lowest bit of its VCO1 byte flipped, a parameter
        the program list shows (TRI. and SQU., SAW and CHO1, CHO2 and MUTE
        trade places); the name and every other byte stay as sent. */
    static x30417_data::ProgramData alteredProgram(const x30417_data::ProgramData& program);
    /** The offset of the byte alteredProgram changes. */
    static constexpr int alteredByte = x30417_data::ProgramData::vco1Offset;
    /** What its stray dumps hold: like no program it has. */
    static x30417_data::ProgramData strayProgram();

private:
    void handleMessage(const std::vector<std::uint8_t>& message);
    void reply(const juce::MemoryBlock& message);
    juce::MemoryBlock shortMessage(int function) const;
    juce::String memoryAsJson() const; // with the lock held
    void writeMemory() const;          // with the lock held

    mutable std::mutex lock;
    std::vector<std::uint8_t> incoming; // a message in progress
    std::array<x30417_data::ProgramData, 14> programs;
    x30417_data::ProgramData currentProgram;
    juce::MemoryBlock globalData;
    Faults faults;
    int channel = 0;
    int driverManufacturer = 55, driverInputProduct = 5, driverOutputProduct = 6;
    int receivedMessages = 0;
    juce::StringArray wireLog;
    juce::File memoryFile;
};
} // namespace x30417_midi
