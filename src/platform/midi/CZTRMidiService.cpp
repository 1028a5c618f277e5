#include "platform/midi/CZTRMidiService.h"

#include "platform/midi/CZTRAlsaMidiService.h"

#include <atomic>

namespace
{
std::atomic<CZTRMidiService*> installed{nullptr};

CZTRMidiService& systemService()
{
    static CZTRAlsaMidiService alsa;
    return alsa;
}

} // namespace

CZTRMidiService& CZTRMidiService::get()
{
    auto* service = installed.load();
    return service != nullptr ? *service : systemService();
}

void CZTRMidiService::install(CZTRMidiService* service) noexcept { installed = service; }

CZTRMidiService* CZTRMidiService::getInstalled() noexcept { return installed.load(); }
