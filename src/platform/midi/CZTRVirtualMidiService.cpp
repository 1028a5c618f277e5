#include "platform/midi/CZTRVirtualMidiService.h"

#include <algorithm>

namespace
{
constexpr double cableBytesPerSecond = 3125.0;
} // namespace

CZTRVirtualMidiDevice::~CZTRVirtualMidiDevice()
{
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
    Input(CZTRVirtualMidiService& owner, CZTRVirtualMidiDevice& device, CZTRMidiInputCallback& callback)
        : service(owner), entry(owner.openInputs.emplace(&device, &callback))
    {
    }
    ~Input() override
    {
        // Deliveries run under the service's lock, so none follows this.
        const std::lock_guard<std::mutex> lock(service.mutex);
        service.openInputs.erase(entry);
    }

private:
    CZTRVirtualMidiService& service;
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
        device->receivedFromLibrarian(bytes, size);
        return true;
    }

private:
    CZTRVirtualMidiService& service;
    CZTRVirtualMidiDevice* device;
};

CZTRVirtualMidiService::CZTRVirtualMidiService(CZTRMidiService* baseService) : base(baseService)
{
    deliverer = std::thread([this] { deliverLoop(); });
}

CZTRVirtualMidiService::~CZTRVirtualMidiService()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stop = true;
        for (auto* device : devices)
            device->service = nullptr;
    }
    wakeUp.notify_all();
    deliverer.join();
}

void CZTRVirtualMidiService::addDevice(CZTRVirtualMidiDevice& device)
{
    const std::lock_guard<std::mutex> lock(mutex);
    device.service = this;
    devices.push_back(&device);
}

void CZTRVirtualMidiService::removeDevice(CZTRVirtualMidiDevice& device)
{
    const std::lock_guard<std::mutex> lock(mutex);
    devices.erase(std::remove(devices.begin(), devices.end(), &device), devices.end());
    pending.erase(
        std::remove_if(pending.begin(), pending.end(), [&device](const Pending& p) { return p.device == &device; }),
        pending.end());
    device.service = nullptr;
}

int CZTRVirtualMidiService::baseInputCount()
{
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
    if (index < baseCount)
        return index >= 0 ? base->openInput(index, callback) : nullptr;

    auto* device = deviceAt(index - baseCount);
    if (device == nullptr)
        return nullptr;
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

void CZTRVirtualMidiService::schedule(CZTRVirtualMidiDevice& device, std::vector<std::uint8_t> bytes,
                                      const CZTRVirtualMidiDevice::Delivery& delivery)
{
    using namespace std::chrono;
    const std::lock_guard<std::mutex> lock(mutex);
    if (std::find(devices.begin(), devices.end(), &device) == devices.end())
        return;

    // A device's bytes never overtake each other: a paced message starts when
    // the line is free again.
    auto due = steady_clock::now() + milliseconds(delivery.delayMs);
    if (delivery.paced)
        due = std::max(due, lineFreeAt[&device]);

    size_t offset = 0;
    size_t chunk = 0;
    while (offset < bytes.size())
    {
        size_t size = bytes.size() - offset;
        if (! delivery.chunkSizes.empty())
            size = std::min(size, std::max<size_t>(1, delivery.chunkSizes[chunk++ % delivery.chunkSizes.size()]));
        if (delivery.paced)
            due += duration_cast<steady_clock::duration>(
                duration<double>(static_cast<double>(size) / cableBytesPerSecond));

        Pending item{due, nextSequence++, &device,
                     std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(offset + size))};
        pending.insert(std::upper_bound(pending.begin(), pending.end(), item), std::move(item));
        offset += size;
    }
    if (delivery.paced)
        lineFreeAt[&device] = due;
    wakeUp.notify_all();
}

void CZTRVirtualMidiService::deliverLoop()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        if (stop)
            return;
        if (pending.empty())
        {
            wakeUp.wait(lock);
            continue;
        }
        const auto due = pending.front().due;
        if (std::chrono::steady_clock::now() < due)
        {
            wakeUp.wait_until(lock, due);
            continue;
        }

        auto item = std::move(pending.front());
        pending.erase(pending.begin());
        delivering = true;
        const auto range = openInputs.equal_range(item.device);
        for (auto it = range.first; it != range.second; ++it)
            it->second->midiBytesReceived(item.bytes.data(), item.bytes.size());
        delivering = false;
        wakeUp.notify_all();
    }
}

void CZTRVirtualMidiService::waitUntilDelivered()
{
    std::unique_lock<std::mutex> lock(mutex);
    wakeUp.wait(lock, [this] { return stop || (pending.empty() && ! delivering); });
}
