#include "product/midi/VirtualInstrumentHost.h"

#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/midi/VirtualPellixT9.h"

#include <cstdio>

namespace x30417_midi
{
namespace
{
struct VirtualInstrumentHost
{
    // The system's ports come first, then the instrument's.
    VirtualInstrumentHost() : service(&CZTRMidiService::get())
    {
        applyFaultsFromEnvironment();
        writeMemoryWhereTheEnvironmentSays();
        service.addDevice(instrument);
    }

    // For trying (and testing) how the librarian copes with a faulty instrument.
    void applyFaultsFromEnvironment()
    {
        const auto text = juce::SystemStats::getEnvironmentVariable(faultsVariable, {});
        if (text.isEmpty())
            return;
        if (const auto faults = VirtualPellixT9::parseFaults(text))
            instrument.setFaults(*faults);
        else
            std::fprintf(stderr, "%s: not understood, the virtual instrument behaves: %s\n", faultsVariable,
                         text.toRawUTF8());
    }

    // Where the instrument keeps a copy of its memory for whoever checks it.
    void writeMemoryWhereTheEnvironmentSays()
    {
        const auto path = juce::SystemStats::getEnvironmentVariable(memoryVariable, {});
        if (juce::File::isAbsolutePath(path))
            instrument.setMemoryFile(juce::File(path));
        else if (path.isNotEmpty())
            std::fprintf(stderr, "%s: not an absolute path, nothing is written: %s\n", memoryVariable,
                         path.toRawUTF8());
    }

    static constexpr const char* faultsVariable = "PELLIX_VIRTUAL_INSTRUMENT_FAULTS";
    static constexpr const char* memoryVariable = "PELLIX_VIRTUAL_INSTRUMENT_MEMORY";

    CZTRVirtualMidiService service;
    VirtualPellixT9 instrument;
};
} // namespace

CZTRMidiService& getVirtualInstrumentService()
{
    static VirtualInstrumentHost host;
    return host.service;
}

void installVirtualInstrument() { CZTRMidiService::install(&getVirtualInstrumentService()); }
} // namespace x30417_midi
