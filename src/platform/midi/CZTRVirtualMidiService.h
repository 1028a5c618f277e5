#pragma once

#include "platform/midi/CZTRMidiService.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

class CZTRVirtualMidiService;

/** A device plugged into the virtual MIDI service as one input/output port
    pair: it gets what the librarian sends to its output port and sends to the
    librarian's input through the service. */
class CZTRVirtualMidiDevice
{
public:
    /** Unplugs the device from its service, if it is still plugged in. */
    virtual ~CZTRVirtualMidiDevice();

    /** The name of both of its ports. */
    virtual juce::String getPortName() const = 0;
    /** Manufacturer and product identifiers of its input and output ports. */
    virtual CZTRMidiPortInfo describeInput() const { return {getPortName(), -1, -1}; }
    virtual CZTRMidiPortInfo describeOutput() const { return {getPortName(), -1, -1}; }

    /** A message the librarian sent to the device's output port, on the
        service's delivery thread, once it has come through the cable. */
    virtual void receivedFromLibrarian(const std::uint8_t* bytes, size_t size) = 0;
    /** Whether what the librarian sends takes as long to reach the device as
        on a MIDI cable (31250 baud, 3125 bytes a second), one message after
        the other; otherwise it arrives at once. Asked on the sender's thread. */
    virtual bool receivesAtCableSpeed() const { return false; }

protected:
    /** How the service delivers what the device sends. */
    struct Delivery
    {
        /** Sizes of the chunks the bytes arrive in, repeated; empty: one chunk. */
        std::vector<size_t> chunkSizes;
        /** Milliseconds before the first byte arrives. */
        int delayMs = 0;
        /** Arrive at the speed of a MIDI cable (31250 baud, 3125 bytes a second). */
        bool paced = false;
    };

    /** Sends bytes to the librarian's input (if open), from the service's thread. */
    void sendToLibrarian(std::vector<std::uint8_t> bytes, const Delivery& delivery);
    /** Pulls the device's own cable: its ports leave the service's lists, and
        nothing more reaches it or comes from it. Once this returns (on another
        thread than the service's), no delivery to the device is under way, so
        a device calls it first thing in its destructor. Not under the
        service's lock. */
    void unplug();

private:
    friend class CZTRVirtualMidiService;
    CZTRVirtualMidiService* service = nullptr;
    int pairIndex = -1;
};

/** In-process MIDI ports: the ports of a base service (if any) come first, then
    one input/output pair per added device. Both directions of a pair go
    through the service's own delivery thread (named "virtual MIDI"), each in
    order and independent of the other, as on a cable: what a device sends
    reaches the open inputs of its pair split into chunks and delayed as the
    device asks, and what the librarian sends reaches the device one message
    at a time, at cable speed when the device asks for it. Used by tests and
    by the built-in virtual instrument. */
class CZTRVirtualMidiService final : public CZTRMidiService
{
public:
    explicit CZTRVirtualMidiService(CZTRMidiService* base = nullptr);
    ~CZTRVirtualMidiService() override;

    /** Adds a device as the next port pair; it must outlive the service's use of it. */
    void addDevice(CZTRVirtualMidiDevice& device);
    /** Unplugs a device: its ports vanish from the lists and open connections go deaf. */
    void removeDevice(CZTRVirtualMidiDevice& device);

    std::vector<CZTRMidiPortInfo> getInputPorts() override;
    std::vector<CZTRMidiPortInfo> getOutputPorts() override;
    std::unique_ptr<CZTRMidiInputConnection> openInput(int index, CZTRMidiInputCallback& callback) override;
    std::unique_ptr<CZTRMidiOutputConnection> openOutput(int index) override;

    /** Waits until everything sent so far, either way, has been delivered. */
    void waitUntilDelivered();

    /** The name of the delivery thread, which also runs the devices. */
    static constexpr const char* threadName = "virtual MIDI";

private:
    friend class CZTRVirtualMidiDevice;
    class Input;
    class Output;

    struct Pending
    {
        std::chrono::steady_clock::time_point due;
        juce::uint64 sequence;
        CZTRVirtualMidiDevice* device;
        bool toDevice; // from the librarian; otherwise from the device
        std::vector<std::uint8_t> bytes;
        bool operator<(const Pending& other) const
        {
            return due != other.due ? due < other.due : sequence < other.sequence;
        }
    };

    void schedule(CZTRVirtualMidiDevice& device, std::vector<std::uint8_t> bytes,
                  const CZTRVirtualMidiDevice::Delivery& delivery);
    /** False when the device has been unplugged. */
    bool scheduleToDevice(CZTRVirtualMidiDevice& device, const std::uint8_t* bytes, size_t size, bool paced);
    void insert(Pending item);
    void deliverLoop();
    int baseInputCount();
    int baseOutputCount();
    CZTRVirtualMidiDevice* deviceAt(int pairIndex);

    CZTRMidiService* base;
    std::mutex mutex;
    std::condition_variable wakeUp;
    std::vector<CZTRVirtualMidiDevice*> devices;
    std::multimap<CZTRVirtualMidiDevice*, CZTRMidiInputCallback*> openInputs;
    std::vector<Pending> pending; // kept sorted
    // When each direction of a device's cable is free again.
    std::map<CZTRVirtualMidiDevice*, std::chrono::steady_clock::time_point> lineFreeAt, lineToDeviceFreeAt;
    juce::uint64 nextSequence = 0;
    bool delivering = false;
    CZTRVirtualMidiDevice* deliveringTo = nullptr; // a device running its delivery, outside the lock
    bool stop = false;
    std::thread deliverer;
};
