/*
 * Moves a library between its slots and a zip archive, where a program's position is its slot
 * number. Both read overloads differ only in how they open the archive and share readFrom.
 */
#include "product/file/LibraryFile.h"

#include "file/FileResult.h"
#include "product/file/ZipLibraryFile.h"

namespace x30417_file
{
int LibraryFileReader::read(const juce::File& file)
{
    ZipLibraryFileReader archive(file);
    return readFrom(archive);
}

int LibraryFileReader::read(std::unique_ptr<juce::InputStream> stream)
{
    ZipLibraryFileReader archive(std::move(stream));
    return readFrom(archive);
}

int LibraryFileReader::readFrom(ZipLibraryFileReader& archive)
{
    if (const auto result = archive.read(); result != file::ReadErrorNoError)
        return result;

    // Done only once the archive has been read, and needed because a shorter archive would
    // otherwise leave old programs in the remaining slots.
    library->initialiseAll();
    // A preset's 500 programs are cut to 14; a single program gives 1.
    const auto count = juce::jmin(archive.getNumPrograms(), x30417_data::slotCount);
    for (int slot = 0; slot < count; ++slot)
        library->getProgram(slot) = archive.getProgram(slot);
    return file::ReadErrorNoError;
}

int LibraryFileWriter::write(const juce::File& file)
{
    ZipLibraryFileWriter archive(*operations);
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
        archive.addProgram(library->getProgram(slot));
    return archive.write(file);
}
} // namespace x30417_file
