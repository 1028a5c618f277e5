#include "platform/midi/CZTRMidiService.h"

#include "platform/midi/CZTRSystemMidiService.h"

#include <atomic>

namespace
{
std::atomic<CZTRMidiService*> installed{nullptr};
} // namespace

CZTRMidiService& CZTRMidiService::get()
{
    auto* service = installed.load();
    return service != nullptr ? *service : systemMidiService();
}

void CZTRMidiService::install(CZTRMidiService* service) noexcept { installed = service; }

CZTRMidiService* CZTRMidiService::getInstalled() noexcept { return installed.load(); }
