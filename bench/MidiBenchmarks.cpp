// What talking to the instrument costs, measured against the virtual instrument:
//
// - a full library receive and send with the instrument pacing both directions
//   at MIDI cable speed, next to the time the bytes of that very run need on a
//   31250-baud cable (the protocol waits for each reply before the next
//   request, so the two directions add up);
// - the CPU time per wall time of the librarian's threads (the virtual
//   instrument's thread left out) while a task waits out a time-out and while
//   it receives the library at cable speed;
// - the time of one request and reply with an instant instrument, next to
//   three bare hand-overs between threads (the exchange's own: the requesting
//   thread to the service's, the service's to the driver's receive thread, and
//   back to the requesting thread).
//
// Prints one JSON line per measured quantity on standard output, diagnostics
// on standard error. Options: --repetitions N (7 by default), --breakdown
// (where the time of an exchange goes, instant and paced, on standard error only).
#include "platform/midi/CZTRMidi.h"
#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/data/LibraryData.h"
#include "product/midi/MidiCommunicationTasks.h"
#include "product/midi/TransferProcesses.h"
#include "product/midi/VirtualPellixT9.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr double cableBytesPerMs = 3.125; // 31250 baud, 10 bits a byte

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/** Counts the bytes every driver sends and receives, each way. Installed once
    and kept for the rest of the process, as the driver asks of a tap. */
class ByteCounter final : public CZTRMidiTap
{
public:
    void midiMessage(Direction direction, int, const std::uint8_t*, size_t size) override
    {
        (direction == Direction::sent ? sent : received) += size;
    }
    void reset()
    {
        sent = 0;
        received = 0;
    }
    std::atomic<size_t> sent{0};
    std::atomic<size_t> received{0};
};

ByteCounter& byteCounter()
{
    static ByteCounter counter;
    return counter;
}

/** Nanoseconds of CPU time this process's threads have used, the virtual
    instrument's delivery thread (which also runs the instrument) left out. */
double librarianCpuNanoseconds()
{
    static const double nanosecondsPerTick = 1.0e9 / static_cast<double>(sysconf(_SC_CLK_TCK));
    double total = 0.0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == CZTRVirtualMidiService::threadName)
            continue;
        // Nanoseconds on the CPU; without scheduler statistics, user and system ticks.
        std::ifstream schedstat(task.path() / "schedstat");
        double nanoseconds = 0.0;
        if (schedstat >> nanoseconds)
        {
            total += nanoseconds;
            continue;
        }
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const auto afterName = line.rfind(')');
        if (afterName == std::string::npos)
            continue;
        std::vector<std::string> fields;
        std::string field;
        for (std::size_t i = afterName + 2; i <= line.size(); ++i)
        {
            if (i == line.size() || line[i] == ' ')
            {
                fields.push_back(field);
                field.clear();
            }
            else
                field += line[i];
        }
        // Fields 14 and 15 of the line (utime, stime) are 11 and 12 after the name.
        if (fields.size() > 12)
            total += (std::stod(fields[11]) + std::stod(fields[12])) * nanosecondsPerTick;
    }
    return total;
}

/** The driver connected to a virtual instrument. */
struct Connection
{
    explicit Connection(const x30417_midi::VirtualPellixT9::Faults& faults)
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
    x30417_midi::CommunicationContext context() { return {&driver, x30417_midi::pellixFamilyId, {}}; }

    x30417_midi::VirtualPellixT9 instrument;
    CZTRVirtualMidiService service;
    CZTRMidi driver;
};

x30417_midi::VirtualPellixT9::Faults pacedFaults()
{
    x30417_midi::VirtualPellixT9::Faults faults;
    faults.paced = true;
    return faults;
}

struct Samples
{
    std::string name;
    std::string unit;
    std::vector<double> values;
};

void print(const Samples& samples)
{
    std::string line = "{\"name\": \"" + samples.name + "\", \"unit\": \"" + samples.unit + "\", \"samples\": [";
    for (std::size_t i = 0; i < samples.values.size(); ++i)
    {
        char number[32];
        std::snprintf(number, sizeof(number), "%.6g", samples.values[i]);
        line += (i == 0 ? "" : ", ") + std::string(number);
    }
    std::printf("%s]}\n", line.c_str());
    std::fflush(stdout);
}

/** One transfer at cable speed: its wall time, the cable time of its bytes
    and the librarian's CPU time per wall time. */
struct TransferRun
{
    double wallMs = 0.0;
    double cableMs = 0.0;
    double cpuPerWall = 0.0;
};

TransferRun runTransfer(Connection& connection, const std::function<int()>& transfer, const char* what,
                        size_t expectedSent, size_t expectedReceived)
{
    connection.service.waitUntilDelivered();
    byteCounter().reset();
    const auto cpuBefore = librarianCpuNanoseconds();
    const auto started = Clock::now();
    const auto result = transfer();
    TransferRun run;
    run.wallMs = millisecondsSince(started);
    run.cpuPerWall = (librarianCpuNanoseconds() - cpuBefore) / 1.0e6 / run.wallMs;
    const size_t sent = byteCounter().sent, received = byteCounter().received;
    run.cableMs = static_cast<double>(sent + received) / cableBytesPerMs;
    if (result != x30417_midi::NoError)
        std::fprintf(stderr, "%s: ended with result %d\n", what, result);
    if (sent != expectedSent || received != expectedReceived)
        std::fprintf(stderr, "%s: %zu bytes sent and %zu received, the protocol has %zu and %zu\n", what, sent,
                     received, expectedSent, expectedReceived);
    return run;
}

// What the protocol puts on the wire: the identity request (6 bytes) and reply
// (15); program dump requests (10), program dumps (102), Acks (8), the global
// dump request (8) and the global dump (63).
constexpr size_t receiveSent = 6 + 14 * 10, receiveReceived = 15 + 14 * 102;
constexpr size_t sendSent = 6 + 14 * 102 + 8 + 63, sendReceived = 15 + 14 * 8 + 63 + 8;

void measureTransfers(int repetitions)
{
    Connection connection(pacedFaults());
    Samples receiveOurs{"receive library paced / ours", "ms", {}};
    Samples receiveCable{"receive library paced / cable", "ms", {}};
    Samples sendOurs{"send library paced / ours", "ms", {}};
    Samples sendCable{"send library paced / cable", "ms", {}};
    Samples receiveCpu{"receive paced / librarian cpu per wall", "ratio", {}};
    Samples sendCpu{"send paced / librarian cpu per wall", "ratio", {}};
    const x30417_data::LibraryData source;
    for (int i = 0; i < repetitions; ++i)
    {
        x30417_data::LibraryData target;
        x30417_midi::ReceiveLibraryProcess receive(connection.context(), target);
        const auto received = runTransfer(
            connection, [&receive] { return receive.run(); }, "receive", receiveSent, receiveReceived);
        receiveOurs.values.push_back(received.wallMs);
        receiveCable.values.push_back(received.cableMs);
        receiveCpu.values.push_back(received.cpuPerWall);

        x30417_midi::WriteLibraryProcess send(connection.context(), source);
        const auto sent = runTransfer(
            connection, [&send] { return send.run(); }, "send", sendSent, sendReceived);
        sendOurs.values.push_back(sent.wallMs);
        sendCable.values.push_back(sent.cableMs);
        sendCpu.values.push_back(sent.cpuPerWall);
    }
    for (const auto* samples : {&receiveOurs, &receiveCable, &sendOurs, &sendCable, &receiveCpu, &sendCpu})
        print(*samples);
}

void measureTimeOutWait(int repetitions)
{
    x30417_midi::VirtualPellixT9::Faults silent;
    silent.silent = true;
    Connection connection(silent);
    Samples cpu{"wait time-out / cpu per wall", "ratio", {}};
    for (int i = 0; i < repetitions; ++i)
    {
        x30417_midi::ProgramDataReceiver receiver(connection.context());
        const auto cpuBefore = librarianCpuNanoseconds();
        const auto started = Clock::now();
        const auto result = receiver.requestProgram(0);
        const auto wallMs = millisecondsSince(started);
        cpu.values.push_back((librarianCpuNanoseconds() - cpuBefore) / 1.0e6 / wallMs);
        if (result != x30417_midi::ErrorTimeout)
            std::fprintf(stderr, "time-out wait: ended with result %d\n", result);
    }
    print(cpu);
}

/** Microseconds a round of three hand-overs takes: thread 0 wakes thread 1,
    which wakes thread 2, which wakes thread 0, each through a lock and a
    condition variable as the exchange's threads do. */
double threeHandOversMicroseconds(int rounds)
{
    struct Stage
    {
        std::mutex lock;
        std::condition_variable signal;
        int turn = 0; // rounds handed to this stage
    };
    Stage stages[3];
    const auto handOn = [](Stage& stage)
    {
        {
            const std::lock_guard<std::mutex> guard(stage.lock);
            ++stage.turn;
        }
        stage.signal.notify_one();
    };
    const auto await = [](Stage& stage, int turn)
    {
        std::unique_lock<std::mutex> guard(stage.lock);
        stage.signal.wait(guard, [&stage, turn] { return stage.turn >= turn; });
    };
    std::thread second(
        [&]
        {
            for (int round = 1; round <= rounds; ++round)
            {
                await(stages[1], round);
                handOn(stages[2]);
            }
        });
    std::thread third(
        [&]
        {
            for (int round = 1; round <= rounds; ++round)
            {
                await(stages[2], round);
                handOn(stages[0]);
            }
        });
    const auto started = Clock::now();
    for (int round = 1; round <= rounds; ++round)
    {
        handOn(stages[1]);
        await(stages[0], round);
    }
    const auto elapsedMs = millisecondsSince(started);
    second.join();
    third.join();
    return elapsedMs * 1000.0 / rounds;
}

void measureInstantExchange(int repetitions)
{
    constexpr int exchanges = 1000;
    Connection connection(x30417_midi::VirtualPellixT9::Faults{});
    Samples ours{"exchange instant / ours", "us", {}};
    Samples handOvers{"exchange instant / three hand-overs", "us", {}};
    Samples cpu{"exchange instant / librarian cpu", "us", {}};
    x30417_midi::ProgramDataReceiver receiver(connection.context());
    for (int i = 0; i < repetitions; ++i)
    {
        const auto cpuBefore = librarianCpuNanoseconds();
        const auto started = Clock::now();
        for (int exchange = 0; exchange < exchanges; ++exchange)
            if (receiver.requestProgram(exchange % 14) != x30417_midi::NoError)
                std::fprintf(stderr, "instant exchange: failed\n");
        ours.values.push_back(millisecondsSince(started) * 1000.0 / exchanges);
        cpu.values.push_back((librarianCpuNanoseconds() - cpuBefore) / 1000.0 / exchanges);
        handOvers.values.push_back(threeHandOversMicroseconds(exchanges));
    }
    for (const auto* samples : {&ours, &handOvers, &cpu})
        print(*samples);
}

/** Time stamps of the last message sent and received: the tap sees the
    request leave (on the requesting thread, once the service has it) and the
    reply parsed (on the driver's receive thread, before the task's queue gets
    it). */
class StampingTap final : public CZTRMidiTap
{
public:
    void midiMessage(Direction direction, int, const std::uint8_t*, size_t) override
    {
        (direction == Direction::sent ? sentAt : receivedAt) = Clock::now().time_since_epoch().count();
    }
    std::atomic<Clock::rep> sentAt{0};
    std::atomic<Clock::rep> receivedAt{0};
};

/** Where the time of an exchange goes, instant and at cable speed: medians of
    the steps, in microseconds, on standard error. */
void breakDownExchanges()
{
    static StampingTap tap;
    CZTRMidi::setTap(&tap);
    const auto median = [](std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const auto microseconds = [](Clock::rep from, Clock::rep to)
    { return std::chrono::duration<double, std::micro>(Clock::duration(to - from)).count(); };
    for (const bool paced : {false, true})
    {
        const int exchanges = paced ? 100 : 2000;
        // The request's and the reply's bytes on the cable.
        const double cableUs = paced ? (10 + 102) / cableBytesPerMs * 1000.0 : 0.0;
        Connection connection(paced ? pacedFaults() : x30417_midi::VirtualPellixT9::Faults{});
        x30417_midi::ProgramDataReceiver receiver(connection.context());
        std::vector<double> beforeSend, toParsed, toReturned, total;
        for (int exchange = 0; exchange < exchanges; ++exchange)
        {
            const auto started = Clock::now().time_since_epoch().count();
            receiver.requestProgram(exchange % 14);
            const auto returned = Clock::now().time_since_epoch().count();
            beforeSend.push_back(microseconds(started, tap.sentAt));
            toParsed.push_back(microseconds(tap.sentAt, tap.receivedAt) - cableUs);
            toReturned.push_back(microseconds(tap.receivedAt, returned));
            total.push_back(microseconds(started, returned) - cableUs);
        }
        std::fprintf(stderr,
                     "%s exchange, medians of %d in microseconds%s: %.1f in all; %.1f building the request and "
                     "handing it to the service; %.1f from there to the reply parsed on the receive thread (the "
                     "service's thread wakes, the instrument answers, the receive thread wakes); %.1f from there to "
                     "the reply analysed and returned (the requesting thread wakes)\n",
                     paced ? "paced" : "instant", exchanges, paced ? " beyond the cable time" : "", median(total),
                     median(beforeSend), median(toParsed), median(toReturned));
    }
    CZTRMidi::setTap(&byteCounter());
}
} // namespace

int main(int argc, char** argv)
{
    int repetitions = 7;
    bool breakdown = false;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--repetitions") == 0 && i + 1 < argc)
            repetitions = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--breakdown") == 0)
            breakdown = true;
        else
        {
            std::fprintf(stderr, "usage: %s [--repetitions N] [--breakdown]\n", argv[0]);
            return 2;
        }
    }

    CZTRMidi::setTap(&byteCounter());
    if (breakdown)
    {
        breakDownExchanges();
        return 0;
    }
    measureTransfers(repetitions);
    measureInstantExchange(repetitions);
    // Five seconds each; five samples are enough.
    measureTimeOutWait(std::min(repetitions, 5));
    return 0;
}
