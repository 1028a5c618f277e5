// The communication's costs: the CPU time a task spends waiting out a time-out
// (it should sleep, not spin), and the wall time of a full library receive and
// send with the virtual instrument at MIDI cable speed, next to the time the
// bytes alone need on a 31250-baud cable.
#include "platform/midi/CZTRMidi.h"
#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/data/LibraryData.h"
#include "product/midi/MidiCommunicationTasks.h"
#include "product/midi/TransferProcesses.h"
#include "product/midi/VirtualPellixT9.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace
{
/** The driver connected to a virtual instrument. */
struct Connection
{
    explicit Connection(x30417_midi::VirtualPellixT9::Faults faults)
    {
        instrument.setFaults(faults);
        service.addDevice(instrument);
        CZTRMidiService::install(&service);
        driver.Create("MidiDevice");
        driver.MidiInOpen(0);
        driver.MidiOutOpen(0);
    }
    ~Connection()
    {
        driver.MidiInClose();
        driver.MidiOutClose();
        driver.Release();
        CZTRMidiService::install(nullptr);
    }
    x30417_midi::CommunicationContext context() { return {&driver, x30417_midi::pellixFamilyId}; }

    x30417_midi::VirtualPellixT9 instrument;
    CZTRVirtualMidiService service;
    CZTRMidi driver;
};

double processCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void waitOutAFiveSecondTimeOut(benchmark::State& state)
{
    x30417_midi::VirtualPellixT9::Faults silent;
    silent.silent = true;
    Connection connection(silent);
    for (auto _ : state)
    {
        x30417_midi::ProgramDataReceiver receiver(connection.context());
        const auto cpuBefore = processCpuSeconds();
        benchmark::DoNotOptimize(receiver.requestProgram(0));
        state.counters["cpu_ms"] = (processCpuSeconds() - cpuBefore) * 1000.0;
    }
}

/** Milliseconds the instrument's replies of a library transfer need at 3125
    bytes a second (the virtual instrument paces what it sends; what the
    librarian sends arrives at once), and those of both directions. */
double replyCableMilliseconds(bool sending)
{
    const double replies = sending ? 15 + 14 * 8 + 63 + 8 : 15 + 14 * 102;
    return replies / 3.125;
}

double bothWaysCableMilliseconds(bool sending)
{
    const double requests = sending ? 6 + 14 * 102 + 8 + 63 : 6 + 14 * 10;
    return replyCableMilliseconds(sending) + requests / 3.125;
}

void receiveLibraryAtCableSpeed(benchmark::State& state)
{
    x30417_midi::VirtualPellixT9::Faults paced;
    paced.paced = true;
    Connection connection(paced);
    for (auto _ : state)
    {
        x30417_data::LibraryData library;
        x30417_midi::ReceiveLibraryProcess process(connection.context(), library);
        benchmark::DoNotOptimize(process.run());
    }
    state.counters["replies_cable_ms"] = replyCableMilliseconds(false);
    state.counters["both_ways_cable_ms"] = bothWaysCableMilliseconds(false);
}

void sendLibraryAtCableSpeed(benchmark::State& state)
{
    x30417_midi::VirtualPellixT9::Faults paced;
    paced.paced = true;
    Connection connection(paced);
    const x30417_data::LibraryData library;
    for (auto _ : state)
    {
        x30417_midi::WriteLibraryProcess process(connection.context(), library);
        benchmark::DoNotOptimize(process.run());
    }
    state.counters["replies_cable_ms"] = replyCableMilliseconds(true);
    state.counters["both_ways_cable_ms"] = bothWaysCableMilliseconds(true);
}
} // namespace

BENCHMARK(waitOutAFiveSecondTimeOut)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(receiveLibraryAtCableSpeed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(sendLibraryAtCableSpeed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
