/*
 * Lists MIDI ports and moves programs between files and the instrument from the command line. Work
 * on the MIDI side goes through a MidiSession, which starts JUCE, sets up the shared device
 * manager and clears JUCE's shutdown objects when destroyed. Receiving fills a LibraryData through
 * a transfer process and then writes it out; sending reads a file into a LibraryData and hands
 * that to a transfer process. MidiSession::run carries out either kind: it searches for the
 * device, runs the process and reports a failure. An empty slot list stands for the whole library.
 */
#include "file/FileOperations.h"
#include "file/FileResult.h"
#include "midi/MidiDeviceManager.h"
#include "platform/CZTRResource.h"
#include "product/data/LibraryData.h"
#include "product/file/FileResultText.h"
#include "product/file/LibraryFile.h"
#include "product/file/SysExFile.h"
#include "product/midi/MidiCommunicationManager.h"
#include "product/midi/TransferProcesses.h"
#include "product/midi/VirtualInstrumentHost.h"
#include "tool/Commands.h"
#include "tool/ProgramCollection.h"
#include "tool/ToolOutput.h"

#include <cstdio>

namespace tool
{
const char* const portsHelp = "usage: pellix-t9-tool ports [--virtual-instrument]\n"
                              "\n"
                              "Lists the MIDI input and output ports by index, then searches them for the\n"
                              "Pellix T9 and names the port pair it answers on.\n"
                              "\n"
                              "  --virtual-instrument   add the built-in virtual Pellix T9 as one more port pair\n";

const char* const receiveHelp =
    "usage: pellix-t9-tool receive OUT [--slots S,S,...] [--in NAME --out NAME] [--virtual-instrument]\n"
    "\n"
    "Receives the library (or the programs of --slots, A1 to B7) from the Pellix T9 and\n"
    "writes it to OUT, a library (.plxlib) or SysEx (.syx) file. The ports are found by the\n"
    "device search unless --in and --out name them. Progress goes to standard error.\n";

const char* const sendHelp =
    "usage: pellix-t9-tool send IN [--slots S,S,...] [--in NAME --out NAME] [--virtual-instrument]\n"
    "\n"
    "Sends the programs of IN (.plxlib, .plxprog, .plxpreset or .syx; slots A1 to B7 of it)\n"
    "to the Pellix T9: the whole library, or only --slots. This overwrites programs on the\n"
    "instrument. Progress goes to standard error.\n";

namespace
{
/** The message loop and the MIDI side of the librarian, without a window. */
class MidiSession
{
public:
    // The juce member is already constructed when this body runs, so the device manager is first
    // touched here with JUCE up. The virtual instrument is installed before that, and so before
    // any port list is read.
    explicit MidiSession(const Arguments& arguments)
    {
        if (arguments.has("virtual-instrument"))
            x30417_midi::installVirtualInstrument();
        auto& devices = *midi::MidiDeviceManager::getInstance();
        devices.setFamilyId(x30417_midi::pellixFamilyId);
        devices.setMemberId(x30417_midi::pellixMemberId);
        if (arguments.has("in") || arguments.has("out"))
        {
            // Naming just one port is enough to turn the search off; search() then returns at
            // once.
            devices.setAutoScan(false);
            devices.setMidiInPortName(arguments.get("in"));
            devices.setMidiOutPortName(arguments.get("out"));
        }
    }

    // Members are destroyed after this body, so the objects registered for shutdown are deleted
    // while the juce member still keeps JUCE initialised.
    ~MidiSession() { juce::DeletedAtShutdown::deleteAll(); }

    /** Runs the device search to its end (automatic mode only). */
    void search()
    {
        auto& devices = *midi::MidiDeviceManager::getInstance();
        if (! devices.isAutoScan())
            return;
        struct Watcher : midi::MidiDeviceManagerListener
        {
            bool finished = false;
            void deviceScanFinished() override { finished = true; }
        } watcher;
        // Listening starts before the scan so that a scan which ends inside startScan is still
        // noticed. The watcher lives on this stack frame, so it must be removed again before the
        // return.
        devices.addListener(&watcher);
        devices.startScan();
        // Messages are dispatched in slices of 10 ms so that work driven by the message loop can
        // go on meanwhile. The wait ends when deviceScanFinished has set the flag.
        while (! watcher.finished)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        devices.removeListener(&watcher);
    }

    /** Runs a process with a progress line; returns its result code. */
    int run(midi::MidiCommunicationProcess& process)
    {
        search();
        x30417_midi::HeadlessProcessRunner runner;
        runner.onUpdate = [](const midi::MidiCommunicationProcess& p) {
            // The carriage return redraws the same line, and padding the text to 60 columns wipes
            // what a longer status left behind. Progress is a fraction: 0.25 prints as 25%.
            std::fprintf(stderr, "\r%-60s %3d%%", p.getStatusText().toRawUTF8(),
                         static_cast<int>(p.getProgress() * 100.0f));
        };
        // The manager gets a pointer to a local runner, so it is reset to null once the process is
        // done; otherwise the pointer would outlive the runner.
        x30417_midi::MidiCommunicationManager::setProcessRunner(&runner);
        x30417_midi::MidiCommunicationManager::getInstance()->runProcess(process);
        x30417_midi::MidiCommunicationManager::setProcessRunner(nullptr);
        std::fprintf(stderr, "\n");
        if (runner.lastResult != x30417_midi::NoError)
        {
            juce::String message = process.getStatusText();
            if (process.getDetailText().isNotEmpty())
                message << " " << process.getDetailText();
            failure(message);
        }
        return runner.lastResult;
    }

private:
    juce::ScopedJuceInitialiser_GUI juce;
};

// Returns nullopt for a bad slot and an empty list when --slots is absent, so callers must test
// the optional before they look at the list. Order and repeats are kept as typed.
std::optional<std::vector<int>> slotList(const Arguments& arguments)
{
    std::vector<int> slots;
    if (! arguments.has("slots"))
        return slots;
    for (const auto& item : juce::StringArray::fromTokens(arguments.get("slots"), ",", ""))
    {
        const auto slot = parseSlot(item);
        // parseSlot also accepts numbers up to 99999, so the upper bound has to be checked here
        // before a slot is used as a library index.
        if (! slot || *slot >= x30417_data::slotCount)
            return std::nullopt;
        slots.push_back(*slot);
    }
    return slots;
}
} // namespace

int runPorts(const Arguments& arguments)
{
    if (! arguments.positional.isEmpty())
        return usageError(portsHelp);

    MidiSession session(arguments);
    const auto inputs = CZTRMidiService::get().getInputPorts();
    const auto outputs = CZTRMidiService::get().getOutputPorts();
    print("MIDI inputs:\n");
    for (size_t i = 0; i < inputs.size(); ++i)
        print("  " + juce::String(static_cast<int>(i)) + "\t" + inputs[i].name + "\n");
    print("MIDI outputs:\n");
    for (size_t i = 0; i < outputs.size(); ++i)
        print("  " + juce::String(static_cast<int>(i)) + "\t" + outputs[i].name + "\n");

    session.search();
    auto& devices = *midi::MidiDeviceManager::getInstance();
    const int in = devices.getMidiInPortIndex();
    const int out = devices.getMidiOutPortIndex();
    // A negative index on either side counts as not found and gives exit status 1, which a script
    // can test.
    if (in < 0 || out < 0)
    {
        print("Pellix T9: not found\n");
        return 1;
    }
    print("Pellix T9: input " + juce::String(in) + " (" + inputs[static_cast<size_t>(in)].name + "), output " +
          juce::String(out) + " (" + outputs[static_cast<size_t>(out)].name + ")\n");
    return 0;
}

int runReceive(const Arguments& arguments)
{
    if (arguments.positional.size() != 1)
        return usageError(receiveHelp);
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile(arguments.positional[0]);
    const auto kind = fileKindOf(output);
    if (kind != FileKind::Library && kind != FileKind::SysEx)
        return failure("receive writes a library (.plxlib) or SysEx (.syx) file");
    const auto slots = slotList(arguments);
    if (! slots)
        return failure("--slots takes slots A1 to B7, separated by commas");

    x30417_data::LibraryData library;
    // The transfer comes before any write, so a failed one leaves the output file as it was. run
    // has already reported the reason, hence the bare 1.
    if (! receiveFromInstrument(arguments, *slots, library))
        return 1;

    int result = 0;
    // A library file is written from the whole object whatever --slots says; a SysEx file takes
    // just the chosen slots.
    if (kind == FileKind::Library)
    {
        result = x30417_file::LibraryFileWriter(library).write(output);
    }
    else
    {
        std::map<int, x30417_data::ProgramData> programs;
        for (int slot = 0; slot < x30417_data::slotCount; ++slot)
            if (slots->empty() || std::find(slots->begin(), slots->end(), slot) != slots->end())
                programs[slot] = library.getProgram(slot);
        result =
            file::writeFileReplacingSafely(output, x30417_file::exportSysEx(programs, 0, x30417_midi::pellixFamilyId));
    }
    return result == 0 ? 0 : failure(x30417_file::getWriteResultText(result));
}

bool receiveFromInstrument(const Arguments& arguments, const std::vector<int>& slots, x30417_data::LibraryData& library)
{
    MidiSession session(arguments);
    const auto context = x30417_midi::CommunicationContext::fromDeviceManager();
    std::unique_ptr<midi::MidiCommunicationProcess> process;
    if (slots.empty())
        process = std::make_unique<x30417_midi::ReceiveLibraryProcess>(context, library);
    else
        process = std::make_unique<x30417_midi::ReceiveSelectedProgramProcess>(context, slots, library);
    return session.run(*process) == x30417_midi::NoError;
}

int runSend(const Arguments& arguments)
{
    if (arguments.positional.size() != 1)
        return usageError(sendHelp);
    const auto slots = slotList(arguments);
    if (! slots)
        return failure("--slots takes slots A1 to B7, separated by commas");

    juce::String error;
    const auto input = juce::File::getCurrentWorkingDirectory().getChildFile(arguments.positional[0]);
    // The file is read before the session opens, so an unreadable one stops the command before any
    // MIDI set-up.
    const auto collection = readCollection(input, x30417_data::slotCount, error);
    if (! collection)
        return failure(error);
    for (const auto& warning : collection->warnings)
        warn(warning);

    x30417_data::LibraryData library;
    // A preset may hold numbers past the last library slot, and these are skipped to keep
    // getProgram within the library. Slots the file lacks keep what a default LibraryData holds.
    for (const auto& [number, program] : collection->programs)
        if (number < x30417_data::slotCount)
            library.getProgram(number) = program;

    MidiSession session(arguments);
    const auto context = x30417_midi::CommunicationContext::fromDeviceManager();
    std::unique_ptr<midi::MidiCommunicationProcess> process;
    if (slots->empty())
        process = std::make_unique<x30417_midi::WriteLibraryProcess>(context, library);
    else
        process = std::make_unique<x30417_midi::WriteSelectedProgramProcess>(context, *slots, library);
    return session.run(*process) == x30417_midi::NoError ? 0 : 1;
}
} // namespace tool
