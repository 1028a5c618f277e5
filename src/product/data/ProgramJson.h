#pragma once

#include "product/data/ProgramData.h"

namespace x30417_data
{
/** One program as a JSON object: its slot label, the list's texts, author,
    comment and the 80 bytes in hex. What `pellix-t9-tool list --json` prints
    and the virtual instrument writes as its memory. */
juce::var programToJson(const juce::String& slot, const ProgramData& program);
} // namespace x30417_data
