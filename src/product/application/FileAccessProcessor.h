#pragma once

#include "product/data/PresetInformation.h"

#include <juce_core/juce_core.h>

namespace x30417_application
{
/** Reads and writes named files and brings their contents into the library:
    opening a library and loading a program are undoable transactions, and
    the edit status and the last-saved path follow. Every operation returns a
    read or write result code (0 success); on failure the library, the
    statuses and the undo history stay as they were. Created on the stack.
    Message thread only. */
class FileAccessProcessor
{
public:
    virtual ~FileAccessProcessor() = default;

    /** Replaces the library with a library file's, as the transaction
        "Receive Library"; the file becomes the last-saved file and the edit
        mark goes. Undo brings back the library, the path and the mark of before. */
    int openLibrary(const juce::String& path);
    /** Writes the library; the file becomes the last-saved file and the edit mark goes. */
    int saveLibrary(const juce::String& path);
    /** Puts a program file's program into a slot, as the transaction "LoadProgram". */
    int loadProgram(const juce::String& path, int slot);
    /** Writes one slot as a program file and announces the last-saved path
        again, so that a folder view reads its folder anew. */
    int saveProgram(const juce::String& path, int slot);
    /** Writes a preset file: the information given, the 14 library programs
        without programmer and comment, then 486 init programs. */
    int makePreset(const juce::String& path, const x30417_data::PresetInformation& information);
    /** Installs a preset file into the preset folder and reloads the preset
        list: 22 when it cannot be installed, else 0 (installed presets that
        cannot be read are kept to be told, see reloadPresets). The DataID
        read from the file goes to importedDataId when given. */
    int importPreset(const juce::String& path, juce::String* importedDataId = nullptr);
    /** Rebuilds the preset list from the preset folder with every preset that
        can be read: the DataIDs of those that cannot. */
    juce::StringArray reloadPresets();
};
} // namespace x30417_application
