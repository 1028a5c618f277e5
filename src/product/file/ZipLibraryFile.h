#pragma once

#include "file/FileOperations.h"
#include "file/MemoryBasedZipBuilder.h"
#include "file/MemoryBasedZipUncompressor.h"
#include "product/data/PresetInformation.h"
#include "product/data/ProgramData.h"

#include <vector>

namespace x30417_file
{
/** Builds the archive shared by library, program and preset files:
    "PresetInformation.xml" (presets only), then per program "Prog_NNN.prog_bin"
    (80 bytes) and "Prog_NNN.prog_info" (its information document), and the
    index "FileInformation.xml" last. */
class ZipLibraryFileWriter
{
public:
    struct FileInformation
    {
        juce::String name;
    };

    explicit ZipLibraryFileWriter(file::FileOperations& operations = file::FileOperations::local());
    virtual ~ZipLibraryFileWriter() = default;

    bool addProgram(const x30417_data::ProgramData& program);
    bool addPresetInformation(const x30417_data::PresetInformation& information);

    /** The complete archive, index included. */
    juce::MemoryBlock build();

    /** Writes the archive so that a failure keeps the previous file: a write
        result code (0, 1, 2 or 3). */
    int write(const juce::File& file);

private:
    file::FileOperations* operations;
    MemoryBasedZipBuilder builder;
    std::vector<FileInformation> programs;
    std::vector<FileInformation> presetInformations;
};

/** Reads the archive written by ZipLibraryFileWriter. The index document, not
    the entry names, decides which program comes first. */
class ZipLibraryFileReader
{
public:
    struct ProgramFileInformation
    {
        juce::String informationName;
        juce::String binaryName;
        x30417_data::ProgramData program;
    };

    struct PresetInformationFileInformation
    {
        juce::String name;
        x30417_data::PresetInformation information;
    };

    explicit ZipLibraryFileReader(const juce::File& file);
    explicit ZipLibraryFileReader(std::unique_ptr<juce::InputStream> archive);
    virtual ~ZipLibraryFileReader() = default;

    /** A read result code: 1 when the archive cannot be opened at all. */
    int read();

    int getNumPrograms() const noexcept { return static_cast<int>(programs.size()); }
    const x30417_data::ProgramData& getProgram(int index) const
    {
        return programs.at(static_cast<size_t>(index)).program;
    }
    int getNumPresetInformations() const noexcept { return static_cast<int>(presetInformations.size()); }
    const x30417_data::PresetInformation& getPresetInformation(int index) const
    {
        return presetInformations.at(static_cast<size_t>(index)).information;
    }

private:
    int uncompressAll();
    int readIndex();
    int readPresetInformations();
    int readPrograms();

    std::vector<ProgramFileInformation> programs;
    std::vector<PresetInformationFileInformation> presetInformations;
    MemoryBasedZipUncompressor uncompressor;
};
} // namespace x30417_file
