/*
 * Decides which kind of data file a name stands for, and loads such files into a map from number
 * to program. The name rules differ in strictness but share the texts of extensionOf. readDataFile
 * goes through the reader of the given kind, while readArchivePrograms asks the archive directly;
 * both reset the caller's contents first and answer with a read result code.
 */
#include "product/file/FileKinds.h"

#include "file/FileResult.h"
#include "product/data/LibraryData.h"
#include "product/data/PresetData.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/ProgramFile.h"
#include "product/file/ZipLibraryFile.h"

#include <memory>

namespace x30417_file
{
namespace
{
// Unknown is left out because its extension is empty and would equal that of a file without one.
constexpr FileKind dataKinds[] = {FileKind::Library, FileKind::Program, FileKind::Preset};
} // namespace

juce::String extensionOf(FileKind kind)
{
    switch (kind)
    {
    case FileKind::Library:
        return libraryExtension;
    case FileKind::Program:
        return programExtension;
    case FileKind::Preset:
        return presetExtension;
    case FileKind::Unknown:
        break;
    }
    return {};
}

juce::String wildcardOf(FileKind kind) { return kind == FileKind::Unknown ? juce::String() : "*" + extensionOf(kind); }

FileKind kindByExactExtension(const juce::File& file)
{
    // juce::File::getFileExtension takes the text from the last "." of the
    // name part on, so a dot in a folder name is never an extension.
    const auto extension = file.getFileExtension();
    for (const auto kind : dataKinds)
        if (extension == extensionOf(kind))
            return kind;
    return FileKind::Unknown;
}

FileKind kindIgnoringCase(const juce::File& file)
{
    // "SET.PLXLIB" is a Library here, but Unknown to kindByExactExtension.
    const auto name = file.getFileName();
    for (const auto kind : dataKinds)
        if (name.endsWithIgnoreCase(extensionOf(kind)))
            return kind;
    return FileKind::Unknown;
}

bool nameMentions(const juce::String& fileName, FileKind kind)
{
    // Every name contains the empty string, so without the first test Unknown would match any
    // file.
    return kind != FileKind::Unknown && fileName.contains(extensionOf(kind));
}

int readDataFile(const juce::File& file, FileKind kind, DataFileContents& contents)
{
    // Clearing first means a failed read leaves no programs of an earlier file, only the kind.
    contents = {};
    contents.kind = kind;
    int result = file::ReadErrorInvalidType;

    switch (kind)
    {
    case FileKind::Library:
    {
        x30417_data::LibraryData library;
        result = LibraryFileReader(library).read(file);
        // All slots are copied, so an archive with 3 programs still gives 14 entries, the last 11
        // as initialised by the reader.
        if (result == file::ReadErrorNoError)
            for (int slot = 0; slot < x30417_data::slotCount; ++slot)
                contents.programs[slot] = library.getProgram(slot);
        break;
    }
    case FileKind::Program:
    {
        x30417_data::ProgramData program;
        result = ProgramFileReader(program).read(file);
        if (result == file::ReadErrorNoError)
            contents.programs[0] = program;
        break;
    }
    case FileKind::Preset:
    {
        // Kept on the heap because 500 programs may be too much for the stack.
        auto preset = std::make_unique<x30417_data::PresetData>();
        result = PresetFileReader(*preset).read(file);
        if (result == file::ReadErrorNoError)
        {
            for (int number = 0; number < x30417_data::presetProgramCount; ++number)
                contents.programs[number] = preset->getProgram(number);
            // Set for this kind only; for the others the optional stays empty.
            contents.presetInformation = preset->getInformation();
        }
        break;
    }
    case FileKind::Unknown:
        break;
    }
    return result;
}

int readArchivePrograms(const juce::File& file, FileKind kind, DataFileContents& contents)
{
    contents = {};
    contents.kind = kind;
    ZipLibraryFileReader archive(file);
    if (const auto result = archive.read(); result != file::ReadErrorNoError)
        return result;
    // The map gets just the archive's own count, so 3 programs give keys 0 to 2, with no upper
    // limit applied here.
    for (int number = 0; number < archive.getNumPrograms(); ++number)
        contents.programs[number] = archive.getProgram(number);
    return file::ReadErrorNoError;
}
} // namespace x30417_file
