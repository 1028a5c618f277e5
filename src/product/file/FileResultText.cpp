/*
 * Turns a result code into user text in two steps: the code selects a key, the key its localised
 * string.
 */
#include "product/file/FileResultText.h"

#include "file/FileResult.h"
#include "platform/CZTRResource.h"

namespace x30417_file
{
juce::String getReadResultText(int result) { return getLocalizedString(file::getReadResultKey(result)); }

juce::String getWriteResultText(int result) { return getLocalizedString(file::getWriteResultKey(result)); }
} // namespace x30417_file
