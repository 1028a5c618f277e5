#include "platform/CZTRUserFolders.h"

namespace CZTRUserFolders
{
// The framework asks the system for the known folders (%APPDATA%, %LOCALAPPDATA%).
juce::File systemApplicationData() { return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory); }

juce::File systemLocalData() { return juce::File::getSpecialLocation(juce::File::windowsLocalAppData); }
} // namespace CZTRUserFolders
