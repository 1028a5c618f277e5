#pragma once

#include <juce_core/juce_core.h>

namespace x30417_application
{
/** Whether a file that cannot be read is told in an alert. Whatever the user
    opens or loads tells it, except files dragged from the file browser onto
    the program list, which keep quiet. */
enum class ReadErrors
{
    show,
    keepQuiet
};

/** Which selections let a program file load into the first selected slot. */
enum class SlotSelection
{
    atLeastOne, ///< the browser's double-click and the command line
    exactlyOne  ///< files dropped from the desktop
};

/** Opens a library file the way every entry point does: the question about
    unsaved changes first, then the library replaced as one undo step. False
    when the user cancelled or the file could not be read. Message thread only. */
bool openLibraryAfterAsking(const juce::String& path, ReadErrors errors);

/** Loads a program file into the first selected slot as one undo step, when
    the selection allows it. False when it does not or the file could not be
    read. Message thread only. */
bool loadProgramIntoSelectedSlot(const juce::String& path, SlotSelection selection, ReadErrors errors);

/** Installs a preset file and reloads the presets: error 22 when this import
    failed; otherwise the installed presets that could not be read are told
    (see tellUnreadablePresets). False when the import failed. */
bool importPresetAndTell(const juce::String& path);
} // namespace x30417_application
