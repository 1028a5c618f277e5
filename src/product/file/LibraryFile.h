#pragma once

#include "file/FileOperations.h"
#include "file/FileReaderWriter.h"
#include "product/data/LibraryData.h"
#include "product/file/ZipLibraryFile.h"

namespace x30417_file
{
/** Reads a ".plxlib" file (or any archive of the same layout: a program file
    fills slot 0, a preset file its first 14 programs). A failing read leaves the
    library untouched. */
class LibraryFileReader : public file::FileReader
{
public:
    explicit LibraryFileReader(x30417_data::LibraryData& libraryToFill) : library(&libraryToFill) {}
    int read(const juce::File& file) override;
    /** The same from an archive in memory or any other seekable stream. */
    int read(std::unique_ptr<juce::InputStream> archive);

private:
    int readFrom(ZipLibraryFileReader& archive);

    x30417_data::LibraryData* library;
};

/** Writes the 14 slots as a ".plxlib" file. */
class LibraryFileWriter : public file::FileWriter
{
public:
    explicit LibraryFileWriter(const x30417_data::LibraryData& libraryToWrite,
                               file::FileOperations& fileOperations = file::FileOperations::local())
        : library(&libraryToWrite), operations(&fileOperations)
    {
    }
    int write(const juce::File& file) override;

private:
    const x30417_data::LibraryData* library;
    file::FileOperations* operations;
};
} // namespace x30417_file
