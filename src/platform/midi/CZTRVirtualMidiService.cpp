/*
 * Emulates MIDI cables inside the process: bytes sent either way are queued with the time at which
 * they are due, and one delivery thread hands them over when that time comes. Sending therefore
 * returns at once, and the queue, sorted by time and then by sequence number, decides the order.
 * One mutex guards the device list, the open inputs, the queue and the line times. Input callbacks
 * run under that mutex, devices are called outside it. The single condition variable announces new
 * work, removals, finished deliveries and the stop, so it is notified with notify_all.
 */
#include "platform/midi/CZTRVirtualMidiService.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace
{
constexpr double cableBytesPerSecond = 3125.0;

// A byte takes ten bits on the cable, so 31250 baud carry 3125 bytes a second: a three-byte
// message lasts 0.96 ms.
std::chrono::steady_clock::duration cableTime(size_t bytes)
{
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(bytes) / cableBytesPerSecond));
}
} // namespace

CZTRVirtualMidiDevice::~CZTRVirtualMidiDevice()
{
    // The pointer is null when the device was never added, was unplugged already, or outlived the
    // service, whose destructor clears it.
    if (service != nullptr)
        service->removeDevice(*this);
}

void CZTRVirtualMidiDevice::sendToLibrarian(std::vector<std::uint8_t> bytes, const Delivery& delivery)
{
    if (service != nullptr)
        service->schedule(*this, std::move(bytes), delivery);
}

void CZTRVirtualMidiDevice::unplug()
{
    if (service != nullptr)
        service->removeDevice(*this);
}

class CZTRVirtualMidiService::Input final : public CZTRMidiInputConnection
{
public:
    // Takes no lock itself: openInput constructs it while holding the service's mutex, which is
    // not recursive.
    Input(CZTRVirtualMidiService& owner, CZTRVirtualMidiDevice& device, CZTRMidiInputCallback& callback)
        : service(owner), entry(owner.openInputs.emplace(&device, &callback))
    {
    }
    ~Input() override
    {
        // Deliveries to inputs run under the service's lock, so none follows this.
        const std::lock_guard<std::mutex> lock(service.mutex);
        service.openInputs.erase(entry);
    }

private:
    CZTRVirtualMidiService& service;
    // Multimap iterators survive other insertions and erasures, so each connection removes exactly
    // its own entry, even when one device's input is open several times.
    std::multimap<CZTRVirtualMidiDevice*, CZTRMidiInputCallback*>::iterator entry;
};

class CZTRVirtualMidiService::Output final : public CZTRMidiOutputConnection
{
public:
    Output(CZTRVirtualMidiService& owner, CZTRVirtualMidiDevice& target) : service(owner), device(&target) {}

    bool send(const std::uint8_t* bytes, size_t size) override
    {
        {
            // A device that was unplugged takes nothing any more.
            const std::lock_guard<std::mutex> lock(service.mutex);
            if (std::find(service.devices.begin(), service.devices.end(), device) == service.devices.end())
                return false;
        }
        // Asked outside the service's lock: the device answers under its own,
        // and it takes the service's lock while holding that one.
        const bool paced = device->receivesAtCableSpeed();
        return service.scheduleToDevice(*device, bytes, size, paced);
    }

private:
    CZTRVirtualMidiService& service;
    CZTRVirtualMidiDevice* device;
};

CZTRVirtualMidiService::CZTRVirtualMidiService(CZTRMidiService* baseService) : base(baseService)
{
    // Started in the body, when the members the loop uses are already initialised.
    deliverer = std::thread([this] { deliverLoop(); });
}

CZTRVirtualMidiService::~CZTRVirtualMidiService()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stop = true;
        // Cuts the way back, so that a device destroyed after the service does not call into it.
        for (auto* device : devices)
            device->service = nullptr;
    }
    wakeUp.notify_all();
    // The loop looks at the stop flag between deliveries: one under way still finishes, what is
    // left in the queue is dropped.
    deliverer.join();
}

void CZTRVirtualMidiService::addDevice(CZTRVirtualMidiDevice& device)
{
    const std::lock_guard<std::mutex> lock(mutex);
    // The position in the list sets the port number: behind two base inputs, the first device's
    // input has index 2. Removing a device moves the later ones down by one.
    device.service = this;
    devices.push_back(&device);
}

void CZTRVirtualMidiService::removeDevice(CZTRVirtualMidiDevice& device)
{
    std::unique_lock<std::mutex> lock(mutex);
    // Entries in openInputs stay, because each belongs to an Input whose destructor erases it by
    // its iterator.
    devices.erase(std::remove(devices.begin(), devices.end(), &device), devices.end());
    // Queue items hold plain device pointers, so they have to go before the device does.
    pending.erase(
        std::remove_if(pending.begin(), pending.end(), [&device](const Pending& p) { return p.device == &device; }),
        pending.end());
    lineFreeAt.erase(&device);
    lineToDeviceFreeAt.erase(&device);
    device.service = nullptr;
    // The item the delivery thread was waiting for may be gone, and waitUntilDelivered() may now
    // find the queue empty.
    wakeUp.notify_all();

    // A delivery to the device that is under way ends first, unless the
    // device unplugs itself from within it.
    if (std::this_thread::get_id() != deliverer.get_id())
        wakeUp.wait(lock, [this, &device] { return deliveringTo != &device; });
}

int CZTRVirtualMidiService::baseInputCount()
{
    // Counted anew at each open, so the device numbers follow when the base's list of ports grows
    // or shrinks.
    return base != nullptr ? static_cast<int>(base->getInputPorts().size()) : 0;
}

int CZTRVirtualMidiService::baseOutputCount()
{
    return base != nullptr ? static_cast<int>(base->getOutputPorts().size()) : 0;
}

CZTRVirtualMidiDevice* CZTRVirtualMidiService::deviceAt(int pairIndex)
{
    const std::lock_guard<std::mutex> lock(mutex);
    return pairIndex >= 0 && pairIndex < static_cast<int>(devices.size()) ? devices[static_cast<size_t>(pairIndex)]
                                                                          : nullptr;
}

std::vector<CZTRMidiPortInfo> CZTRVirtualMidiService::getInputPorts()
{
    // Base ports come first and devices follow in plug order; openInput() relies on the same order
    // when it turns an index into a device.
    auto ports = base != nullptr ? base->getInputPorts() : std::vector<CZTRMidiPortInfo>();
    std::vector<CZTRVirtualMidiDevice*> plugged;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        plugged = devices;
    }
    // Asked outside the lock: a device may be sending (and so scheduling) meanwhile.
    for (const auto* device : plugged)
        ports.push_back(device->describeInput());
    return ports;
}

std::vector<CZTRMidiPortInfo> CZTRVirtualMidiService::getOutputPorts()
{
    auto ports = base != nullptr ? base->getOutputPorts() : std::vector<CZTRMidiPortInfo>();
    std::vector<CZTRVirtualMidiDevice*> plugged;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        plugged = devices;
    }
    // Asked outside the lock: a device may be sending (and so scheduling) meanwhile.
    for (const auto* device : plugged)
        ports.push_back(device->describeOutput());
    return ports;
}

std::unique_ptr<CZTRMidiInputConnection> CZTRVirtualMidiService::openInput(int index, CZTRMidiInputCallback& callback)
{
    const int baseCount = baseInputCount();
    // With three base inputs, index 1 goes to the base and index 4 to the second device. A
    // negative index lands in this branch too, since the count is never below 0, and gives
    // nullptr.
    if (index < baseCount)
        return index >= 0 ? base->openInput(index, callback) : nullptr;

    auto* device = deviceAt(index - baseCount);
    if (device == nullptr)
        return nullptr;
    // Locked only now, because deviceAt() takes the same mutex; the Input's constructor needs it
    // held.
    const std::lock_guard<std::mutex> lock(mutex);
    return std::make_unique<Input>(*this, *device, callback);
}

std::unique_ptr<CZTRMidiOutputConnection> CZTRVirtualMidiService::openOutput(int index)
{
    const int baseCount = baseOutputCount();
    if (index < baseCount)
        return index >= 0 ? base->openOutput(index) : nullptr;

    auto* device = deviceAt(index - baseCount);
    return device != nullptr ? std::make_unique<Output>(*this, *device) : nullptr;
}

void CZTRVirtualMidiService::insert(Pending item)
{
    // Sequence numbers are unique, so items due at the same moment stay in the order they were
    // sent. std::move is a mere cast here: upper_bound compares an intact item whichever argument
    // is evaluated first.
    pending.insert(std::upper_bound(pending.begin(), pending.end(), item), std::move(item));
}

// Turns one message into a queue item per chunk. Chunk sizes {1, 4} split seven bytes into 1, 4, 1
// and 1. The delay counts from now, not from the end of the previous message: with a line busy for
// 10 ms more, a delay of 4 ms changes nothing and one of 15 ms starts the message at 15 ms.
void CZTRVirtualMidiService::schedule(CZTRVirtualMidiDevice& device, std::vector<std::uint8_t> bytes,
                                      const CZTRVirtualMidiDevice::Delivery& delivery)
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (std::find(devices.begin(), devices.end(), &device) == devices.end())
        return;

    // A device's bytes never overtake each other: a message starts when the
    // line is free again.
    auto due =
        std::max(std::chrono::steady_clock::now() + std::chrono::milliseconds(delivery.delayMs), lineFreeAt[&device]);

    size_t offset = 0;
    size_t chunk = 0;
    while (offset < bytes.size())
    {
        size_t size = bytes.size() - offset;
        // A chunk size of 0 counts as 1, otherwise the offset would stand still and the loop would
        // never end.
        if (! delivery.chunkSizes.empty())
            size = std::min(size, std::max<size_t>(1, delivery.chunkSizes[chunk++ % delivery.chunkSizes.size()]));
        // Added before the chunk is queued, so it arrives when its last byte is through. Unpaced
        // chunks share one due time and keep their order by sequence number.
        if (delivery.paced)
            due += cableTime(size);
        insert({due, nextSequence++, &device, false,
                std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                          bytes.begin() + static_cast<std::ptrdiff_t>(offset + size))});
        offset += size;
    }
    // Stored for an empty message as well, so its delay still holds back the next one.
    lineFreeAt[&device] = due;
    wakeUp.notify_all();
}

bool CZTRVirtualMidiService::scheduleToDevice(CZTRVirtualMidiDevice& device, const std::uint8_t* bytes, size_t size,
                                              bool paced)
{
    const std::lock_guard<std::mutex> lock(mutex);
    // Looked up again, because Output::send() released the lock after its own check and the device
    // may have been unplugged since.
    if (std::find(devices.begin(), devices.end(), &device) == devices.end())
        return false;

    // The device hears of a message once its last byte is through; the line
    // carries one message after the other, whatever the other direction does.
    auto& lineFree = lineToDeviceFreeAt[&device];
    // Two paced messages of six bytes sent together on a free line are due after 1.92 ms and 3.84
    // ms.
    const auto due = std::max(std::chrono::steady_clock::now(), lineFree) +
                     (paced ? cableTime(size) : std::chrono::steady_clock::duration::zero());
    lineFree = due;
    // Copied, since the caller's buffer need not last beyond the call.
    insert({due, nextSequence++, &device, true, std::vector<std::uint8_t>(bytes, bytes + size)});
    wakeUp.notify_all();
    return true;
}

void CZTRVirtualMidiService::deliverLoop()
{
    juce::Thread::setCurrentThreadName(threadName);
#if defined(__linux__)
    // On time to the microsecond, as a cable is, rather than up to 50
    // microseconds late as the system lets timed waits be by default.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        if (stop)
            return;
        if (pending.empty())
        {
            // The lock is released while waiting, so after any wake-up the loop starts over and
            // checks the stop flag and the queue afresh.
            wakeUp.wait(lock);
            continue;
        }
        const auto due = pending.front().due;
        if (std::chrono::steady_clock::now() < due)
        {
            // An earlier item may be queued or this one removed meanwhile, so the front is read
            // again rather than delivered straight away.
            wakeUp.wait_until(lock, due);
            continue;
        }

        // Taken out of the queue before the lock is released, as other threads may change the
        // queue during the call. The delivering flag then tells waitUntilDelivered() that an empty
        // queue does not yet mean everything has arrived.
        auto item = std::move(pending.front());
        pending.erase(pending.begin());
        delivering = true;
        if (item.toDevice)
        {
            // Outside the lock: the device answers through schedule(), and
            // may unplug itself.
            deliveringTo = item.device;
            lock.unlock();
            item.device->receivedFromLibrarian(item.bytes.data(), item.bytes.size());
            lock.lock();
            deliveringTo = nullptr;
        }
        else
        {
            // The lock stays held here, so a callback must not itself send to, open or close a
            // virtual port: each of these takes the same mutex. With no open input the range is
            // empty and the bytes are lost, as on an unconnected cable.
            const auto range = openInputs.equal_range(item.device);
            for (auto it = range.first; it != range.second; ++it)
                it->second->midiBytesReceived(item.bytes.data(), item.bytes.size());
        }
        delivering = false;
        wakeUp.notify_all();
    }
}

void CZTRVirtualMidiService::waitUntilDelivered()
{
    // Answers a device sends from within a delivery are queued before the delivering flag falls,
    // so they are waited for too. Not for the delivery thread, which would wait for itself; a
    // stopping service ends the wait early.
    std::unique_lock<std::mutex> lock(mutex);
    wakeUp.wait(lock, [this] { return stop || (pending.empty() && ! delivering); });
}
