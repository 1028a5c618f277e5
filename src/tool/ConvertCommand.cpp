/*
 * Converts one program collection file into another kind, chosen by the output's extension.
 * runConvert reads the input into a ProgramCollection, has programsFor choose and number the
 * programs for the target, and hands the resulting map to the writer of that kind. Numbers are
 * zero-based throughout, for slots as well as for the map's keys. Options and input are checked
 * before a writer runs, so an error found there leaves an existing output file as it was.
 */
#include "file/FileOperations.h"
#include "product/data/LibraryData.h"
#include "product/data/PresetData.h"
#include "product/file/FileResultText.h"
#include "product/file/LibraryFile.h"
#include "product/file/PresetFile.h"
#include "product/file/ProgramFile.h"
#include "product/file/SysExFile.h"
#include "product/midi/SysExMessages.h"
#include "tool/Commands.h"
#include "tool/ProgramCollection.h"
#include "tool/ToolOutput.h"

#include <algorithm>

namespace tool
{
const char* const convertHelp =
    "usage: pellix-t9-tool convert IN OUT [options]\n"
    "\n"
    "Converts between library (.plxlib), program (.plxprog), preset (.plxpreset) and\n"
    "SysEx (.syx) files, chosen by the extensions. Every byte of the programs is kept;\n"
    "programmer and comment are kept where both formats carry them (not in .syx).\n"
    "An existing OUT is replaced only once the new file is complete.\n"
    "\n"
    "  --slot S        the program to take from a library, preset or SysEx file when writing a\n"
    "                  program file, or where to put a single program in a library, preset or\n"
    "                  SysEx file: A1 to B7, or a number from 1 (default A1 / 1)\n"
    "  --channel N     MIDI channel of the SysEx messages written, 1 to 16 (default 1)\n"
    "  --data-id TEXT  preset information when writing a preset (default: taken from a preset\n"
    "  --name TEXT     read, else DataID and name are the output file's name)\n"
    "  --author TEXT\n"
    "  --copyright TEXT\n"
    "  --date TEXT\n"
    "  --prefix TEXT\n"
    "  --version N\n"
    "  --programs N    number of programs in use, 1 to 500\n"
    "\n"
    "SysEx files are written as one program dump per program (program number = slot);\n"
    "on reading, program dumps are placed by their number, current-program dumps fill the\n"
    "remaining slots in order, other messages are ignored, and broken or foreign messages\n"
    "are reported with their byte offset.\n";

namespace
{
// Has three outcomes: nothing when --slot was not given, the zero-based slot when it is valid, and
// -1 with the error text set when it is not. Callers have to test for -1 before they use the
// value.
std::optional<int> slotOption(const Arguments& arguments, int capacity, juce::String& error)
{
    if (! arguments.has("slot"))
        return std::nullopt;
    const auto slot = parseSlot(arguments.get("slot"));
    // The capacity is that of the file the slot refers to, so the same number can be valid for a
    // preset and refused for a library.
    if (! slot || *slot >= capacity)
    {
        error = "--slot " + arguments.get("slot") + " is not a slot of this file";
        return -1;
    }
    return slot;
}

/** The programs that go into a file of the target kind, by number. */
std::optional<std::map<int, x30417_data::ProgramData>> programsFor(FileKind target, const ProgramCollection& source,
                                                                   const Arguments& arguments, juce::String& error)
{
    std::map<int, x30417_data::ProgramData> programs;
    const bool singleSource = source.kind == FileKind::Program;
    const int sourceCapacity = capacityOf(source.kind);

    if (target == FileKind::Program)
    {
        // Here --slot names a place in the source. A program file has just one program, at 0, and
        // the option is not looked at.
        auto slot = singleSource ? std::optional<int>(0) : slotOption(arguments, sourceCapacity, error);
        // An empty optional does not compare equal to -1, so a slot that was not given passes this
        // test and gets its own message below.
        if (slot == -1)
            return std::nullopt;
        if (! slot)
        {
            error = "writing a program file needs --slot (which program to take)";
            return std::nullopt;
        }
        // A source may have gaps, for example a SysEx file without a dump for this number, so the
        // slot is looked up and not assumed to exist.
        const auto found = source.programs.find(*slot);
        if (found == source.programs.end())
        {
            error = "the file has no program at " + labelOf(source.kind, *slot);
            return std::nullopt;
        }
        // A program file's one program goes under key 0, wherever it came from; runConvert takes
        // it from the start of the map.
        programs[0] = found->second;
        return programs;
    }

    const int targetCapacity = capacityOf(target);
    std::optional<int> slot;
    // Here --slot names a place in the target, which only a single program needs. Collections are
    // placed without it.
    if (singleSource)
    {
        slot = slotOption(arguments, targetCapacity, error);
        if (slot == -1)
            return std::nullopt;
    }

    // A preset exported as SysEx is limited to the programs it declares as in use: with 20 in use,
    // the limit given to placePrograms is 20 and not the full capacity.
    int inUse = targetCapacity;
    if (source.presetInformation && target == FileKind::SysEx)
        inUse = source.presetInformation->getNumberOfProgramsInUse();
    return placePrograms(source, std::min(targetCapacity, inUse), slot);
}

// Builds the information in two layers: first the source preset's own or, without one, defaults
// from the output file's name, then each option that was given on top. An option that was left out
// thus keeps the value underneath.
x30417_data::PresetInformation presetInformationFor(const ProgramCollection& source, const juce::File& output,
                                                    const std::map<int, x30417_data::ProgramData>& programs,
                                                    const Arguments& arguments)
{
    x30417_data::PresetInformation information;
    if (source.presetInformation)
    {
        information = *source.presetInformation;
    }
    else
    {
        information.dataId = output.getFileNameWithoutExtension();
        information.name = output.getFileNameWithoutExtension();
        information.version = 1;
        // The highest number decides, not how many programs there are: programs at 0 and 4 give 5,
        // so that the one at 4 counts as in use. The map is sorted, so its last key is the
        // highest.
        information.numOfProg = programs.empty() ? 1 : programs.rbegin()->first + 1;
    }

    const std::pair<const char*, juce::String*> texts[] = {
        {"data-id", &information.dataId},      {"name", &information.name}, {"author", &information.author},
        {"copyright", &information.copyright}, {"date", &information.date}, {"prefix", &information.prefix}};
    for (const auto& [option, field] : texts)
        if (arguments.has(option))
            *field = arguments.get(option);
    if (arguments.has("version"))
        information.version = arguments.get("version").getIntValue();
    // Out-of-range numbers are brought to the nearest limit instead of being refused; text that is
    // not a number reads as 0 and becomes 1.
    if (arguments.has("programs"))
        information.numOfProg =
            juce::jlimit(1, x30417_data::presetProgramCount, arguments.get("programs").getIntValue());
    return information;
}
} // namespace

int runConvert(const Arguments& arguments)
{
    if (arguments.positional.size() != 2)
        return usageError(convertHelp);

    // Relative paths start at the working directory; getChildFile takes an absolute path as it is.
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto input = cwd.getChildFile(arguments.positional[0]);
    const auto output = cwd.getChildFile(arguments.positional[1]);
    const auto target = fileKindOf(output);
    if (target == FileKind::Unknown)
        return failure("unknown output file type \"" + output.getFileExtension() +
                       "\" (expected .plxlib, .plxprog, .plxpreset or .syx)");

    int channel = 1;
    if (arguments.has("channel"))
    {
        // getIntValue stops at the first character that is not a digit and would read "5x" as 5,
        // so the text itself is checked too.
        channel = arguments.get("channel").getIntValue();
        if (channel < 1 || channel > 16 || ! arguments.get("channel").containsOnly("0123456789"))
            return failure("--channel must be 1 to 16");
    }

    juce::String error;
    // A SysEx source may hold any program numbers; those a library cannot take are reported.
    const auto source =
        readCollection(input, target == FileKind::Library ? capacityOf(target) : capacityOf(FileKind::Preset), error);
    if (! source)
        return failure(error);
    // Warnings do not stop the conversion or change the exit code.
    for (const auto& warning : source->warnings)
        warn(warning);

    const auto programs = programsFor(target, *source, arguments, error);
    if (! programs)
        return failure(error);

    int result = 0;
    switch (target)
    {
    case FileKind::Library:
    {
        x30417_data::LibraryData library;
        // Slots without a program in the map keep what a new LibraryData holds.
        for (const auto& [number, program] : *programs)
            library.getProgram(number) = program;
        result = x30417_file::LibraryFileWriter(library).write(output);
        break;
    }
    case FileKind::Program:
        // The map cannot be empty here: for this target programsFor either stores key 0 or fails.
        result = x30417_file::ProgramFileWriter(programs->begin()->second).write(output);
        break;
    case FileKind::Preset:
    {
        auto preset = std::make_unique<x30417_data::PresetData>();
        for (const auto& [number, program] : *programs)
            preset->getProgram(number) = program;
        preset->getInformation() = presetInformationFor(*source, output, *programs, arguments);
        result = x30417_file::PresetFileWriter(*preset).write(output);
        break;
    }
    case FileKind::SysEx:
        // The user counts channels from 1 and the export from 0, so channel 1 is passed as 0 and
        // 16 as 15.
        result = file::writeFileReplacingSafely(
            output, x30417_file::exportSysEx(*programs, channel - 1, x30417_midi::pellixFamilyId));
        break;
    case FileKind::Unknown:
        break;
    }

    // Each writer reports success as 0, so one check after the switch serves all the kinds.
    if (result != 0)
        return failure(x30417_file::getWriteResultText(result));
    return 0;
}
} // namespace tool
