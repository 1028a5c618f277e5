#include "platform/MidiPortNameSource.h"

namespace
{
class NoPorts final : public MidiPortNameSource
{
public:
    PortNames getInputPortNames() override { return {}; }
    PortNames getOutputPortNames() override { return {}; }
};

NoPorts noPorts;
MidiPortNameSource* installed = nullptr;
} // namespace

MidiPortNameSource& MidiPortNameSource::get() { return installed != nullptr ? *installed : noPorts; }

void MidiPortNameSource::install(MidiPortNameSource* source) noexcept { installed = source; }
