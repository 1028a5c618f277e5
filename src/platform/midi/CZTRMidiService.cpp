/*
 * Keeps the process-wide choice of MIDI service in one atomic pointer, where null selects the
 * operating system's, and one failure text per thread, which is cleared by being read.
 */
#include "platform/midi/CZTRMidiService.h"

#include "platform/midi/CZTRSystemMidiService.h"

#include <atomic>
#include <utility>

namespace
{
std::atomic<CZTRMidiService*> installed{nullptr};
// Only the pointer is kept, so a reported text must outlive its take, as a string literal does.
thread_local const char* failure = nullptr;
} // namespace

void CZTRMidiFailure::report(const char* text) noexcept { failure = text; }

const char* CZTRMidiFailure::take() noexcept { return std::exchange(failure, nullptr); }

CZTRMidiService& CZTRMidiService::get()
{
    auto* service = installed.load();
    return service != nullptr ? *service : systemMidiService();
}

void CZTRMidiService::install(CZTRMidiService* service) noexcept { installed = service; }

CZTRMidiService* CZTRMidiService::getInstalled() noexcept { return installed.load(); }
