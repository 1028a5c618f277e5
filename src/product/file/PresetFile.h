#pragma once

#include "file/FileOperations.h"
#include "file/FileReaderWriter.h"
#include "product/data/PresetData.h"

namespace x30417_file
{
/** Reads a ".plxpreset" file: its preset information and up to 500 programs. */
class PresetFileReader : public file::FileReader
{
public:
    explicit PresetFileReader(x30417_data::PresetData& presetToFill) : preset(&presetToFill) {}
    int read(const juce::File& file) override;
    /** The same from an archive in memory or any other seekable stream. */
    int read(std::unique_ptr<juce::InputStream> archive);

private:
    x30417_data::PresetData* preset;
};

/** Writes a preset (information and 500 programs) as a ".plxpreset" file. */
class PresetFileWriter : public file::FileWriter
{
public:
    explicit PresetFileWriter(const x30417_data::PresetData& presetToWrite,
                              file::FileOperations& fileOperations = file::FileOperations::local())
        : preset(&presetToWrite), operations(&fileOperations)
    {
    }
    int write(const juce::File& file) override;
    /** The complete file in memory. */
    juce::MemoryBlock build() const;

private:
    const x30417_data::PresetData* preset;
    file::FileOperations* operations;
};
} // namespace x30417_file
