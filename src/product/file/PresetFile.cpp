/*
 * Reads and writes presets through a zip archive that holds one preset information and the
 * programs in number order. The two read overloads share readPreset, and write and build share
 * addPreset, so a file and its in-memory form get the same content.
 */
#include "product/file/PresetFile.h"

#include "file/FileResult.h"
#include "product/file/ZipLibraryFile.h"

namespace x30417_file
{
namespace
{
int readPreset(ZipLibraryFileReader& archive, x30417_data::PresetData& preset)
{
    if (const auto result = archive.read(); result != file::ReadErrorNoError)
        return result;

    // The old content is gone from here on, even if the next check returns an error; readDataFile
    // and PresetFileManager therefore read into a fresh object.
    preset.initialiseAll();
    if (archive.getNumPresetInformations() == 0)
        return file::ReadErrorPresetInformationMissing;

    preset.getInformation() = archive.getPresetInformation(0);
    // An archive with 20 programs fills 0 to 19 and leaves the rest initialised; programs past 500
    // are ignored.
    const auto count = juce::jmin(archive.getNumPrograms(), x30417_data::presetProgramCount);
    for (int index = 0; index < count; ++index)
        preset.getProgram(index) = archive.getProgram(index);
    return file::ReadErrorNoError;
}

void addPreset(ZipLibraryFileWriter& archive, const x30417_data::PresetData& preset)
{
    archive.addPresetInformation(preset.getInformation());
    for (int index = 0; index < x30417_data::presetProgramCount; ++index)
        archive.addProgram(preset.getProgram(index));
}
} // namespace

int PresetFileReader::read(const juce::File& file)
{
    ZipLibraryFileReader archive(file);
    return readPreset(archive, *preset);
}

int PresetFileReader::read(std::unique_ptr<juce::InputStream> stream)
{
    ZipLibraryFileReader archive(std::move(stream));
    return readPreset(archive, *preset);
}

int PresetFileWriter::write(const juce::File& file)
{
    ZipLibraryFileWriter archive(*operations);
    addPreset(archive, *preset);
    return archive.write(file);
}

juce::MemoryBlock PresetFileWriter::build() const
{
    ZipLibraryFileWriter archive(*operations);
    addPreset(archive, *preset);
    return archive.build();
}
} // namespace x30417_file
