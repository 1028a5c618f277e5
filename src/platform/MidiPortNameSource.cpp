/*
 * Hands out the installed port name source, or else a stateless default that asks the MIDI service
 * anew on every call.
 */
#include "platform/MidiPortNameSource.h"

#include "platform/midi/CZTRMidiService.h"

namespace
{
/** The port lists of the installed MIDI service. */
class ServicePortNames final : public MidiPortNameSource
{
public:
    PortNames getInputPortNames() override { return namesOf(CZTRMidiService::get().getInputPorts()); }
    PortNames getOutputPortNames() override { return namesOf(CZTRMidiService::get().getOutputPorts()); }

private:
    static PortNames namesOf(const std::vector<CZTRMidiPortInfo>& ports)
    {
        // Keeps the service's order, so an index into the result is the index into its port list.
        PortNames names;
        for (const auto& port : ports)
            names.emplace_back(port.name);
        return names;
    }
};

ServicePortNames servicePortNames;
// Not owned: an installed source must outlive its use or be replaced through install(nullptr)
// first.
MidiPortNameSource* installed = nullptr;
} // namespace

MidiPortNameSource& MidiPortNameSource::get() { return installed != nullptr ? *installed : servicePortNames; }

void MidiPortNameSource::install(MidiPortNameSource* source) noexcept { installed = source; }

MidiPortNameSource* MidiPortNameSource::getInstalled() noexcept { return installed; }
