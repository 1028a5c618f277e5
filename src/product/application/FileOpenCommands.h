#pragma once

#include <juce_core/juce_core.h>

#include <functional>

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

/** The browser's double-click on a preset file: asks OK/Cancel whether to
    import it, then imports it as importPresetAndTell does. False when the user
    cancelled or the import failed. */
bool importPresetAfterAsking(const juce::String& path);

/** Told the DataID of every preset imported, after the presets were reloaded:
    the interface shows it. Nothing is told while none is set. */
void setPresetImportedHandler(std::function<void(const juce::String& dataId)> handler);
} // namespace x30417_application
