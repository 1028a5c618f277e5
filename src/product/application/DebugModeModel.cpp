/*
 * Sets two switches by whether their marker files exist; a missing file clears its switch.
 */
#include "product/application/DebugModeModel.h"

namespace x30417_application
{
void DebugModeModel::readMarkerFiles(const juce::File& folder)
{
    developerMode = folder.getChildFile("DeveloperMode_30417.txt").existsAsFile();
    debugMode = folder.getChildFile("DebugMode.txt").existsAsFile();
}
} // namespace x30417_application
