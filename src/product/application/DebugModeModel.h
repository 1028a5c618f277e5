#pragma once

#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace x30417_application
{
/** The two switches for developers, read once at start-up from marker files
    beside the preferences file: "DeveloperMode_30417.txt" adds "Make Preset
    File..." to the File menu, "DebugMode.txt" adds "Open Debug Window" to the
    Option menu. Only the files' existence counts. Message thread only. */
class DebugModeModel : public Singleton<DebugModeModel>, public juce::DeletedAtShutdown
{
public:
    ~DebugModeModel() override = default;

    /** Sets both switches from the marker files in a folder (a folder of that
        name is no marker). */
    void readMarkerFiles(const juce::File& folder);

    bool isDeveloperMode() const noexcept { return developerMode; }
    bool isDebugMode() const noexcept { return debugMode; }

private:
    friend class Singleton<DebugModeModel>;
    DebugModeModel() = default;

    bool developerMode = false;
    bool debugMode = false;
};
} // namespace x30417_application
