// Files of system-exclusive messages (".syx"), as the command-line tool imports them.

#include "FuzzTarget.h"

#include "product/data/PresetInformation.h"
#include "product/file/SysExFile.h"
#include "product/midi/SysExMessages.h"

// Feeds arbitrary bytes to the import and checks what comes back: program numbers inside the
// capacity, and problems that carry a text and an offset. The imported programs are then exported
// and imported a second time, which must give no problems and the same numbers and binaries.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int capacity = x30417_data::presetProgramCount;
    const auto imported =
        x30417_file::importSysEx(juce::MemoryBlock(data, size), capacity, x30417_midi::pellixFamilyId);

    FUZZ_EXPECT(imported.programs.size() <= static_cast<size_t>(capacity));
    for (const auto& [number, program] : imported.programs)
        FUZZ_EXPECT(number >= 0 && number < capacity);

    // Offsets may repeat but not go backwards, and one equal to size, just past the last byte, is
    // still accepted.
    size_t previous = 0;
    for (const auto& problem : imported.problems)
    {
        FUZZ_EXPECT(problem.offset <= size && problem.offset >= previous);
        FUZZ_EXPECT(problem.description.isNotEmpty());
        previous = problem.offset;
    }

    // What was imported exports and imports again unchanged.
    const auto exported = x30417_file::exportSysEx(imported.programs, 1, x30417_midi::pellixFamilyId);
    const auto again = x30417_file::importSysEx(exported, capacity, x30417_midi::pellixFamilyId);
    FUZZ_EXPECT(again.problems.empty());
    FUZZ_EXPECT(again.programs.size() == imported.programs.size());
    // With equal sizes, finding each number once shows that both maps hold the same keys.
    for (const auto& [number, program] : imported.programs)
        FUZZ_EXPECT(again.programs.count(number) == 1 && again.programs.at(number).getBinary() == program.getBinary());
    return 0;
}
