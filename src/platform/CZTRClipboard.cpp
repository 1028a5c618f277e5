/*
 * Stores and fetches clipboard data by format name through whichever service is installed.
 * CZTRClipboard turns the name into the service's number, caches it, and passes the number on;
 * without a service its calls return 0 or false. The memory service holds one block under one
 * number, so a successful setData() replaces the previous data whatever its format.
 */
#include "platform/CZTRClipboard.h"

namespace
{
CZTRClipboardService* installed = nullptr;
} // namespace

CZTRClipboardService* CZTRClipboardService::getInstalled() noexcept { return installed; }

void CZTRClipboardService::install(CZTRClipboardService* service) noexcept { installed = service; }

unsigned int CZTRMemoryClipboardService::registerFormat(const juce::String& name)
{
    const auto known = registered.find(name);
    if (known != registered.end())
        return known->second;
    // Numbers start at 1: the first name gets 1, the second 2. That leaves 0 to mean no format.
    const auto format = static_cast<unsigned int>(registered.size()) + 1;
    registered[name] = format;
    return format;
}

bool CZTRMemoryClipboardService::setData(unsigned int format, const juce::MemoryBlock& data)
{
    // A refused block leaves the earlier content in place; exactly 65536 bytes are still accepted.
    if (format == 0 || data.getSize() > maxDataSize)
        return false;
    heldFormat = format;
    held = data;
    return true;
}

bool CZTRMemoryClipboardService::getData(unsigned int format, juce::MemoryBlock& data)
{
    if (format == 0 || format != heldFormat)
        return false;
    data = held;
    return true;
}

bool CZTRMemoryClipboardService::isFormatAvailable(unsigned int format) { return format != 0 && format == heldFormat; }

unsigned int CZTRClipboard::getFormat(const juce::String& name)
{
    // The service is checked before the cache, so even a cached name gives 0 once no service is
    // installed.
    auto* service = CZTRClipboardService::getInstalled();
    if (service == nullptr)
        return 0;
    const auto cached = formats.find(name);
    if (cached != formats.end())
        return cached->second;
    const auto format = service->registerFormat(name);
    formats[name] = format;
    return format;
}

bool CZTRClipboard::setData(const juce::String& name, const juce::MemoryBlock& data)
{
    auto* service = CZTRClipboardService::getInstalled();
    return service != nullptr && service->setData(getFormat(name), data);
}

bool CZTRClipboard::getData(const juce::String& name, juce::MemoryBlock& data)
{
    auto* service = CZTRClipboardService::getInstalled();
    return service != nullptr && service->getData(getFormat(name), data);
}

bool CZTRClipboard::isFormatAvailable(const juce::String& name)
{
    auto* service = CZTRClipboardService::getInstalled();
    return service != nullptr && service->isFormatAvailable(getFormat(name));
}
