#include "product/midi/VirtualInstrumentHost.h"

#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/midi/VirtualPellixT9.h"

namespace x30417_midi
{
namespace
{
struct VirtualInstrumentHost
{
    // The system's ports come first, then the instrument's.
    VirtualInstrumentHost() : service(&CZTRMidiService::get()) { service.addDevice(instrument); }

    CZTRVirtualMidiService service;
    VirtualPellixT9 instrument;
};
} // namespace

CZTRMidiService& getVirtualInstrumentService()
{
    static VirtualInstrumentHost host;
    return host.service;
}

void installVirtualInstrument() { CZTRMidiService::install(&getVirtualInstrumentService()); }
} // namespace x30417_midi
