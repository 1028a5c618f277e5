#pragma once

#include <juce_core/juce_core.h>

namespace x30417_file
{
/** The localised message of a read result code (empty for unknown codes). */
juce::String getReadResultText(int result);
/** The localised message of a write result code (empty for unknown codes). */
juce::String getWriteResultText(int result);
} // namespace x30417_file
