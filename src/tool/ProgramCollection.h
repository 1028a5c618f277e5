#pragma once

#include "product/data/PresetInformation.h"
#include "product/data/ProgramData.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>

namespace tool
{
enum class FileKind
{
    Library,
    Program,
    Preset,
    SysEx,
    Unknown
};

/** The kind of a file by its extension (".plxlib", ".plxprog", ".plxpreset",
    ".syx"; compared exactly, as the librarian does). */
FileKind fileKindOf(const juce::File& file);

/** The programs of one file, by program number (slot for libraries), with the
    preset information of a preset file. */
struct ProgramCollection
{
    FileKind kind = FileKind::Unknown;
    std::map<int, x30417_data::ProgramData> programs;
    std::optional<x30417_data::PresetInformation> presetInformation;
    /** Problems met while reading a SysEx file (offset and text). */
    juce::StringArray warnings;
};

/** Reads a file of any of the four kinds. On failure, returns the message the
    librarian shows for it. SysEx files hold up to `sysExCapacity` programs. */
std::optional<ProgramCollection> readCollection(const juce::File& file, int sysExCapacity, juce::String& error);

/** The programs of `source` as they go into the first `count` places of
    another file: a program file's program at `slot` (the first place when
    none is given), the programs of the other kinds by their numbers, those
    at `count` or beyond left out. */
std::map<int, x30417_data::ProgramData> placePrograms(const ProgramCollection& source, int count,
                                                      std::optional<int> slot = std::nullopt);

/** How many programs a file of a kind holds. */
int capacityOf(FileKind kind) noexcept;

/** The label of a program number in a file of a kind: A1 to B7 for libraries,
    program and SysEx files, the 1-based number for presets. */
juce::String labelOf(FileKind kind, int number);

/** Parses a --slot value: A1 to B7, or a 1-based number. */
std::optional<int> parseSlot(const juce::String& text);
} // namespace tool
