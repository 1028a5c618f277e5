/*
 * Both readers wrap their source in a ZipLibraryFileReader and share readFrom, and the writer puts
 * its one program into a fresh archive, so the archive layout stays the business of ZipLibraryFile
 * alone.
 */
#include "product/file/ProgramFile.h"

#include "file/FileResult.h"
#include "product/file/ZipLibraryFile.h"

namespace x30417_file
{
int ProgramFileReader::read(const juce::File& file)
{
    ZipLibraryFileReader archive(file);
    return readFrom(archive);
}

int ProgramFileReader::read(std::unique_ptr<juce::InputStream> stream)
{
    ZipLibraryFileReader archive(std::move(stream));
    return readFrom(archive);
}

int ProgramFileReader::readFrom(ZipLibraryFileReader& archive)
{
    if (const auto result = archive.read(); result != file::ReadErrorNoError)
        return result;
    // Checked before the copy, so an archive without programs leaves the caller's object as it
    // was.
    if (archive.getNumPrograms() == 0)
        return file::ReadErrorProgramDataMissing;

    *program = archive.getProgram(0);
    return file::ReadErrorNoError;
}

int ProgramFileWriter::write(const juce::File& file)
{
    ZipLibraryFileWriter archive(*operations);
    archive.addProgram(*program);
    return archive.write(file);
}
} // namespace x30417_file
