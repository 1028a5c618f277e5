// Library, program and preset files: the zip archive, its index, the program
// and preset information documents and the placement of the programs.

#include "FuzzTarget.h"
#include "ProgramComparison.h"

#include "file/FileResult.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/ProgramFile.h"

namespace
{
// Feeds the same bytes to the library, program and preset readers and checks what each leaves
// behind. Each reader gets a fresh stream and so starts at the first byte; the streams refer to
// the caller's buffer without copying it. The library is read first because the program check
// needs its result and its first slot.
std::unique_ptr<juce::InputStream> streamOf(const std::uint8_t* data, std::size_t size)
{
    return std::make_unique<juce::MemoryInputStream>(data, size, false);
}

x30417_data::ProgramData markedProgram()
{
    x30417_data::ProgramData program;
    program.setName("untouched");
    program.getInformation().setComment("kept when a read fails");
    return program;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto marked = markedProgram();

    x30417_data::LibraryData library;
    // With every slot marked beforehand, a failed read that had already replaced some slots shows
    // up in the comparison below.
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
        library.getProgram(slot) = marked;
    const auto libraryResult = x30417_file::LibraryFileReader(library).read(streamOf(data, size));
    FUZZ_EXPECT(libraryResult >= file::ReadErrorNoError);
    if (libraryResult != file::ReadErrorNoError)
        for (int slot = 0; slot < x30417_data::slotCount; ++slot)
            FUZZ_EXPECT(fuzzing::sameProgram(library.getProgram(slot), marked));

    auto program = marked;
    const auto programResult = x30417_file::ProgramFileReader(program).read(streamOf(data, size));
    // Whatever loads as a single program must also load as a library, with that program in slot 0.
    if (programResult != file::ReadErrorNoError)
        FUZZ_EXPECT(fuzzing::sameProgram(program, marked));
    else
        FUZZ_EXPECT(libraryResult == file::ReadErrorNoError && fuzzing::sameProgram(program, library.getProgram(0)));

    x30417_data::PresetData preset;
    const auto presetResult = x30417_file::PresetFileReader(preset).read(streamOf(data, size));
    if (presetResult == file::ReadErrorNoError)
    {
        // A preset that was accepted holds at least one program and no more than a full preset.
        const auto inUse = preset.getInformation().getNumberOfProgramsInUse();
        FUZZ_EXPECT(inUse >= 1 && inUse <= x30417_data::presetProgramCount);
    }
    return 0;
}
