#pragma once

#include <juce_core/juce_core.h>

/** The user's own folders, as the operating system names them.

    Both can be moved for a run with an environment variable naming an
    absolute folder, the same on every system: "PELLIX_CONFIG_HOME" for the
    application data, "PELLIX_DATA_HOME" for the local data. The tests use
    them to keep away from the real settings, presets and backups. */
namespace CZTRUserFolders
{
/** Where settings, marker files and installed presets go: %APPDATA% on
    Windows, $XDG_CONFIG_HOME (when absolute) or ~/.config on Linux. */
juce::File applicationData();

/** Where the backups go, data of this machine that need not roam with the
    user: %LOCALAPPDATA% on Windows, $XDG_DATA_HOME (when absolute) or
    ~/.local/share on Linux. */
juce::File localData();

/** The system's own answers, without the overrides above. */
juce::File systemApplicationData();
juce::File systemLocalData();
} // namespace CZTRUserFolders
