/*
 * Lets an environment variable move each of the user's two folders; the system's folder stands in
 * when the variable is unset or holds a relative path.
 */
#include "platform/CZTRUserFolders.h"

namespace CZTRUserFolders
{
namespace
{
juce::File overriddenOr(const char* variable, juce::File systemFolder)
{
    const auto value = juce::SystemStats::getEnvironmentVariable(variable, {});
    return juce::File::isAbsolutePath(value) ? juce::File(value) : systemFolder;
}
} // namespace

juce::File applicationData() { return overriddenOr("PELLIX_CONFIG_HOME", systemApplicationData()); }

juce::File localData() { return overriddenOr("PELLIX_DATA_HOME", systemLocalData()); }
} // namespace CZTRUserFolders
