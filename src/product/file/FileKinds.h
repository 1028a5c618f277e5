#pragma once

#include "product/data/PresetInformation.h"
#include "product/data/ProgramData.h"

#include <juce_core/juce_core.h>

#include <map>
#include <optional>

namespace x30417_file
{
/** The data files of the librarian. */
enum class FileKind
{
    Library, ///< ".plxlib": the 14 slots
    Program, ///< ".plxprog": one program
    Preset,  ///< ".plxpreset": preset information and 500 programs
    Unknown
};

inline constexpr const char* libraryExtension = ".plxlib";
inline constexpr const char* programExtension = ".plxprog";
inline constexpr const char* presetExtension = ".plxpreset";
/** The patterns of every data file, as the file browser shows them. */
inline constexpr const char* allDataFilesWildcard = "*.plxlib;*.plxprog;*.plxpreset";

/** ".plxlib", ".plxprog" or ".plxpreset"; empty for Unknown. */
juce::String extensionOf(FileKind kind);
/** The file dialogs' pattern of one kind: "*.plxlib" and so on. */
juce::String wildcardOf(FileKind kind);

/** The command line's rule: the text from the last "." of the file name on,
    compared exactly, case included. */
FileKind kindByExactExtension(const juce::File& file);
/** The rule of dropped files: the name ends with the extension, case ignored. */
FileKind kindIgnoringCase(const juce::File& file);
/** The file browser's rule: the name contains the extension anywhere (a name
    may mention more than one). */
bool nameMentions(const juce::String& fileName, FileKind kind);

/** The programs of one data file by number (slot for library files, 0 for a
    program file, 0 to 499 for a preset), with a preset's information. */
struct DataFileContents
{
    FileKind kind = FileKind::Unknown;
    std::map<int, x30417_data::ProgramData> programs;
    std::optional<x30417_data::PresetInformation> presetInformation;
};

/** Reads a data file of the given kind: a read result code (0 success). An
    Unknown kind reads nothing and answers 2 (not a data file). */
int readDataFile(const juce::File& file, FileKind kind, DataFileContents& contents);

/** Reads the programs an archive of the data files' layout really holds, by
    their number in it (0 to count - 1), without the padding the library and
    preset readers add: a read result code (0 success). `kind` is only
    recorded. */
int readArchivePrograms(const juce::File& file, FileKind kind, DataFileContents& contents);
} // namespace x30417_file
