#pragma once

#include "file/FileOperations.h"
#include "file/FileReaderWriter.h"
#include "product/data/ProgramData.h"
#include "product/file/ZipLibraryFile.h"

namespace x30417_file
{
/** Reads the first program of a ".plxprog" file (or of any archive of the
    library layout). */
class ProgramFileReader : public file::FileReader
{
public:
    explicit ProgramFileReader(x30417_data::ProgramData& programToFill) : program(&programToFill) {}
    int read(const juce::File& file) override;
    /** The same from an archive in memory or any other seekable stream. */
    int read(std::unique_ptr<juce::InputStream> archive);

private:
    int readFrom(ZipLibraryFileReader& archive);

    x30417_data::ProgramData* program;
};

/** Writes one program as a ".plxprog" file. */
class ProgramFileWriter : public file::FileWriter
{
public:
    explicit ProgramFileWriter(const x30417_data::ProgramData& programToWrite,
                               file::FileOperations& fileOperations = file::FileOperations::local())
        : program(&programToWrite), operations(&fileOperations)
    {
    }
    int write(const juce::File& file) override;

private:
    const x30417_data::ProgramData* program;
    file::FileOperations* operations;
};
} // namespace x30417_file
