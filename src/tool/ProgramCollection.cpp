/*
 * Reads program files of several formats into one ProgramCollection and maps between program
 * numbers and the slots users type and see. readCollection gets the kind from fileKindOf and fills
 * the collection through either the librarian's data file reader or the SysEx importer. Slot
 * numbers are 0-based inside the program; labelOf turns them into text and parseSlot turns text
 * back. placePrograms picks the programs that go into a target.
 */
#include "tool/ProgramCollection.h"

#include "file/FileResult.h"
#include "product/data/LibraryData.h"
#include "product/file/FileKinds.h"
#include "product/file/FileResultText.h"
#include "product/file/SysExFile.h"
#include "product/midi/SysExMessages.h"

namespace tool
{
FileKind fileKindOf(const juce::File& file)
{
    // The comparison is case-sensitive, so ".SYX" does not match here and goes on to the
    // librarian's own check.
    if (file.getFileExtension() == ".syx")
        return FileKind::SysEx;
    switch (x30417_file::kindByExactExtension(file))
    {
    case x30417_file::FileKind::Library:
        return FileKind::Library;
    case x30417_file::FileKind::Program:
        return FileKind::Program;
    case x30417_file::FileKind::Preset:
        return FileKind::Preset;
    case x30417_file::FileKind::Unknown:
        break;
    }
    return FileKind::Unknown;
}

int capacityOf(FileKind kind) noexcept
{
    switch (kind)
    {
    case FileKind::Library:
        return x30417_data::slotCount;
    case FileKind::Program:
        return 1;
    case FileKind::Preset:
        return x30417_data::presetProgramCount;
    case FileKind::SysEx:
    case FileKind::Unknown:
        break;
    }
    return x30417_data::presetProgramCount;
}

juce::String labelOf(FileKind kind, int number)
{
    if (kind != FileKind::Preset && number < x30417_data::slotCount)
        return x30417_data::getSlotLabel(number);
    // Number 0 reads "1" in a preset but carries the first slot's label elsewhere. Numbers past
    // the last slot fall back to this form in any kind.
    return juce::String(number + 1);
}

std::map<int, x30417_data::ProgramData> placePrograms(const ProgramCollection& source, int count,
                                                      std::optional<int> slot)
{
    std::map<int, x30417_data::ProgramData> programs;
    if (source.kind == FileKind::Program)
    {
        // The program goes to the given slot or to place 0, whatever number it had in its file;
        // count is not applied to it.
        if (! source.programs.empty())
            programs[slot.value_or(0)] = source.programs.begin()->second;
        return programs;
    }
    for (const auto& [number, program] : source.programs)
        if (number < count)
            programs[number] = program;
    return programs;
}

std::optional<int> parseSlot(const juce::String& text)
{
    const auto upper = text.trim().toUpperCase();
    for (int slot = 0; slot < x30417_data::slotCount; ++slot)
        if (upper == x30417_data::getSlotLabel(slot))
            return slot;
    // containsOnly is true for an empty string, hence the extra test, and the limit of five digits
    // keeps getIntValue from overflowing. "12" gives 11 and "0" gives nullopt; the result is not
    // checked against the slot count.
    if (upper.containsOnly("0123456789") && upper.isNotEmpty() && upper.length() < 6)
    {
        const int number = upper.getIntValue();
        if (number >= 1)
            return number - 1;
    }
    return std::nullopt;
}

std::optional<ProgramCollection> readCollection(const juce::File& file, int sysExCapacity, juce::String& error)
{
    ProgramCollection collection;
    collection.kind = fileKindOf(file);
    int result = file::ReadErrorNoError;

    switch (collection.kind)
    {
    case FileKind::Library:
    case FileKind::Program:
    case FileKind::Preset:
    {
        x30417_file::DataFileContents contents;
        // The kind is looked up again because the reader takes the librarian's enum, not the
        // tool's. The result is checked after the switch, where a failure drops whatever was moved
        // into the collection.
        result = x30417_file::readDataFile(file, x30417_file::kindByExactExtension(file), contents);
        collection.programs = std::move(contents.programs);
        collection.presetInformation = std::move(contents.presetInformation);
        break;
    }
    case FileKind::SysEx:
    {
        juce::MemoryBlock bytes;
        if (! file.existsAsFile() || ! file.loadFileAsData(bytes))
        {
            error = x30417_file::getReadResultText(file::ReadErrorOpenFile);
            return std::nullopt;
        }
        auto imported = x30417_file::importSysEx(bytes, sysExCapacity, x30417_midi::pellixFamilyId);
        for (const auto& problem : imported.problems)
            collection.warnings.add("offset " + juce::String(static_cast<juce::int64>(problem.offset)) + ": " +
                                    problem.description);
        // Problems alone are just warnings, but a file that yields no program at all is a failure.
        if (imported.programs.empty())
        {
            error = x30417_file::getReadResultText(file::ReadErrorProgramDataMissing);
            return std::nullopt;
        }
        collection.programs = std::move(imported.programs);
        break;
    }
    case FileKind::Unknown:
        error = "unknown file type \"" + file.getFileExtension() + "\" (expected " + x30417_file::libraryExtension +
                ", " + x30417_file::programExtension + ", " + x30417_file::presetExtension + " or .syx)";
        return std::nullopt;
    }

    if (result != file::ReadErrorNoError)
    {
        error = x30417_file::getReadResultText(result);
        return std::nullopt;
    }
    return collection;
}
} // namespace tool
