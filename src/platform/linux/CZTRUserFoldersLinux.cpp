#include "platform/CZTRUserFolders.h"

namespace CZTRUserFolders
{
namespace
{
// The XDG base directory rules: a variable that is unset, empty or relative
// is to be ignored.
juce::File xdgFolder(const char* variable, const juce::File& fallback)
{
    const auto value = juce::SystemStats::getEnvironmentVariable(variable, {});
    return juce::File::isAbsolutePath(value) ? juce::File(value) : fallback;
}
} // namespace

// JUCE 7 itself only consults ~/.config/user-dirs.dirs and ~/.config.
juce::File systemApplicationData()
{
    return xdgFolder("XDG_CONFIG_HOME", juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory));
}

juce::File systemLocalData()
{
    return xdgFolder("XDG_DATA_HOME",
                     juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".local/share"));
}
} // namespace CZTRUserFolders
