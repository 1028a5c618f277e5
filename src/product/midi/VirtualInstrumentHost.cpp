#include "product/midi/VirtualInstrumentHost.h"

#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/midi/VirtualPellixT9.h"

namespace x30417_midi
{
namespace
{
struct VirtualInstrumentHost
{
    VirtualInstrumentHost() : service(&CZTRMidiService::get())
    {
        service.addDevice(instrument);
        CZTRMidiService::install(&service);
    }
    ~VirtualInstrumentHost() { CZTRMidiService::install(nullptr); }

    CZTRVirtualMidiService service;
    VirtualPellixT9 instrument;
};
} // namespace

void installVirtualInstrument() { static VirtualInstrumentHost host; }
} // namespace x30417_midi
