/*
 * Lists the MIDI ports of the ALSA sequencer and opens connections to them through one sequencer
 * client, opened on first use. Each connection gets a local port of its own, subscribed to the
 * chosen one. Output events go straight from the sender's thread; input events arrive at one
 * reader thread, which finds the callback by local port. The service's mutex guards that map and
 * the stop flag, and is held while a callback runs. Connections use the service's handle, so they
 * must be destroyed before the service.
 */
#include "platform/midi/CZTRAlsaMidiService.h"

#include "platform/Utf8Text.h"
#include "platform/midi/CZTRAlsaEventCodec.h"

#include <alsa/asoundlib.h>
#include <poll.h>

namespace
{
// libasound prints its own failures on standard error (for example when there
// is no /dev/snd/seq); the service reports failures as results instead.
void quietErrorHandler(const char*, int, const char*, int, const char*, ...) {}
} // namespace

// Destroying the connection waits for a callback in progress, because the reader holds
// service.mutex during it. For the same reason it must not be destroyed from inside a callback,
// which would lock that mutex twice.
class CZTRAlsaMidiService::Input final : public CZTRMidiInputConnection
{
public:
    Input(CZTRAlsaMidiService& owner, int localPort) : service(owner), port(localPort) {}
    ~Input() override
    {
        {
            // Callbacks run under this lock: once the entry is gone, none follows.
            const std::lock_guard<std::mutex> lock(service.mutex);
            service.inputsByLocalPort.erase(port);
        }
        snd_seq_delete_simple_port(service.handle, port);
    }

private:
    CZTRAlsaMidiService& service;
    int port;
};

class CZTRAlsaMidiService::Output final : public CZTRMidiOutputConnection
{
public:
    Output(snd_seq_t* sequencer, int localPort) : handle(sequencer), port(localPort) {}
    ~Output() override { snd_seq_delete_simple_port(handle, port); }

    bool send(const std::uint8_t* bytes, size_t size) override
    {
        // Guards the codec, whose parser keeps state between bytes, when several threads send on
        // one connection.
        const std::lock_guard<std::mutex> lock(sendLock);
        bool ok = true;
        // Drops an unfinished message from an earlier call, so each call must bring whole
        // messages.
        codec.reset();
        codec.encode(bytes, size,
                     [this, &ok](snd_seq_event_t& event)
                     {
                         snd_seq_ev_set_source(&event, static_cast<unsigned char>(port));
                         snd_seq_ev_set_subs(&event);
                         snd_seq_ev_set_direct(&event);
                         // The output call stands before the && so that later events still go out
                         // after one has failed.
                         ok = snd_seq_event_output_direct(handle, &event) >= 0 && ok;
                     });
        return ok;
    }

private:
    snd_seq_t* handle;
    int port;
    std::mutex sendLock;
    CZTRAlsaEventCodec codec;
};

CZTRAlsaMidiService::~CZTRAlsaMidiService()
{
    // The reader uses the handle, so it must end before the handle is closed. When idle it looks
    // at the flag about every 100 ms.
    if (reader.joinable())
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stopReading = true;
        }
        reader.join();
    }
    if (handle != nullptr)
        snd_seq_close(handle);
}

snd_seq_t* CZTRAlsaMidiService::sequencer()
{
    // One attempt only: after a failure the handle stays null and later calls return it without
    // trying again.
    if (! openAttempted)
    {
        openAttempted = true;
        snd_lib_error_set_handler(quietErrorHandler);
        // Non-blocking, so that snd_seq_event_input() returns an error when the queue is empty and
        // the reader can look at its stop flag.
        if (snd_seq_open(&handle, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0)
            handle = nullptr;
        else
            snd_seq_set_client_name(handle, "Pellix T9 Librarian");
    }
    return handle;
}

std::vector<CZTRAlsaMidiService::SequencerPort> CZTRAlsaMidiService::listPorts()
{
    std::vector<SequencerPort> ports;
    auto* seq = sequencer();
    if (seq == nullptr)
        return ports;

    snd_seq_client_info_t* client;
    snd_seq_port_info_t* port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq, client) >= 0)
    {
        const int clientId = snd_seq_client_info_get_client(client);
        snd_seq_port_info_set_client(port, clientId);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq, port) >= 0)
        {
            const auto capability = snd_seq_port_info_get_capability(port);
            if ((capability & SND_SEQ_PORT_CAP_NO_EXPORT) != 0)
                continue;
            SequencerPort entry;
            entry.client = clientId;
            entry.port = snd_seq_port_info_get_port(port);
            entry.clientName = text::fromUntrustedUtf8(snd_seq_client_info_get_name(client));
            entry.portName = text::fromUntrustedUtf8(snd_seq_port_info_get_name(port));
            entry.readable = (capability & (SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ)) ==
                             (SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
            entry.writable = (capability & (SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE)) ==
                             (SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
            ports.push_back(entry);
        }
    }
    return ports;
}

std::vector<CZTRAlsaMidiService::SequencerPort> CZTRAlsaMidiService::selectPorts(const std::vector<SequencerPort>& all,
                                                                                 int ownClient, bool inputs)
{
    std::vector<SequencerPort> selected;
    for (const auto& port : all)
    {
        // Leaves out our own ports and those of the sequencer's System client, which carry timer
        // and announcement events. An ownClient of -1 matches nobody.
        if (port.client == ownClient || port.clientName == "System")
            continue;
        if (inputs ? port.readable : port.writable)
            selected.push_back(port);
    }
    return selected;
}

juce::String CZTRAlsaMidiService::displayName(const SequencerPort& port, const std::vector<SequencerPort>& listed)
{
    // A listed port counts itself, so 1 means the name is unique. Two ports "MIDI 1" of the
    // clients A and B become "A: MIDI 1" and "B: MIDI 1".
    int sameName = 0;
    for (const auto& other : listed)
        if (other.portName == port.portName)
            ++sameName;
    return sameName > 1 ? port.clientName + ": " + port.portName : port.portName;
}

std::vector<CZTRAlsaMidiService::SequencerPort> CZTRAlsaMidiService::listed(bool inputs)
{
    // Must come first: it opens the sequencer, and the handle is read on the next line.
    const auto all = listPorts();
    return selectPorts(all, handle != nullptr ? snd_seq_client_id(handle) : -1, inputs);
}

std::vector<CZTRMidiPortInfo> CZTRAlsaMidiService::getInputPorts()
{
    std::vector<CZTRMidiPortInfo> ports;
    const auto inputs = listed(true);
    for (const auto& port : inputs)
        ports.push_back({displayName(port, inputs), -1, -1});
    return ports;
}

std::vector<CZTRMidiPortInfo> CZTRAlsaMidiService::getOutputPorts()
{
    std::vector<CZTRMidiPortInfo> ports;
    const auto outputs = listed(false);
    for (const auto& port : outputs)
        ports.push_back({displayName(port, outputs), -1, -1});
    return ports;
}

std::unique_ptr<CZTRMidiInputConnection> CZTRAlsaMidiService::openInput(int index, CZTRMidiInputCallback& callback)
{
    // The index counts in a fresh list, in the order getInputPorts() gives; it means the same port
    // only while the set of ports is unchanged.
    const auto inputs = listed(true);
    if (index < 0 || index >= static_cast<int>(inputs.size()) || handle == nullptr)
        return nullptr;

    const auto& source = inputs[static_cast<size_t>(index)];
    // The other side writes into our input port, hence CAP_WRITE. NO_EXPORT asks other programs
    // not to offer it for connections.
    const int port = snd_seq_create_simple_port(handle, "Input", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0)
        return nullptr;
    if (snd_seq_connect_from(handle, port, source.client, source.port) < 0)
    {
        snd_seq_delete_simple_port(handle, port);
        return nullptr;
    }

    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Stores only a pointer, so the callback must outlive the connection. The first input
        // starts the reader, which then runs until the service is destroyed.
        inputsByLocalPort[port] = &callback;
        if (! reader.joinable())
            reader = std::thread([this] { readEvents(); });
    }
    return std::make_unique<Input>(*this, port);
}

std::unique_ptr<CZTRMidiOutputConnection> CZTRAlsaMidiService::openOutput(int index)
{
    const auto outputs = listed(false);
    if (index < 0 || index >= static_cast<int>(outputs.size()) || handle == nullptr)
        return nullptr;

    const auto& destination = outputs[static_cast<size_t>(index)];
    const int port = snd_seq_create_simple_port(handle, "Output", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0)
        return nullptr;
    if (snd_seq_connect_to(handle, port, destination.client, destination.port) < 0)
    {
        snd_seq_delete_simple_port(handle, port);
        return nullptr;
    }
    return std::make_unique<Output>(handle, port);
}

void CZTRAlsaMidiService::readEvents()
{
    CZTRAlsaEventCodec codec;
    const int count = snd_seq_poll_descriptors_count(handle, POLLIN);
    std::vector<pollfd> descriptors(static_cast<size_t>(juce::jmax(count, 1)));
    snd_seq_poll_descriptors(handle, descriptors.data(), static_cast<unsigned>(count), POLLIN);

    for (;;)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (stopReading)
                return;
        }
        if (::poll(descriptors.data(), static_cast<nfds_t>(count), 100) <= 0)
            continue;

        snd_seq_event_t* event = nullptr;
        // Empties the queue before polling again. The event belongs to the library and holds only
        // until the next call, so it is decoded at once.
        while (snd_seq_event_input(handle, &event) >= 0 && event != nullptr)
        {
            const auto bytes = codec.decode(*event);
            if (bytes.empty())
                continue;
            const std::lock_guard<std::mutex> lock(mutex);
            // The destination is our local port, which tells the connections apart; an event for
            // one closed meanwhile finds no entry.
            const auto found = inputsByLocalPort.find(event->dest.port);
            if (found != inputsByLocalPort.end())
                found->second->midiBytesReceived(bytes.data(), bytes.size());
        }
    }
}
