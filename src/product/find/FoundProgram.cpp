/*
 * Builds the compact records of one place, lists them across batches and words where each was
 * found. Records point to the source inside their batch, and lists point to the records, so both
 * are valid only while the batch lives. A full ProgramData is made from a record just when asked
 * for.
 */
#include "product/find/FoundProgram.h"

#include "product/data/LibraryData.h"
#include "product/file/FileKinds.h"

namespace x30417_find
{
x30417_data::ProgramData FoundProgram::toProgram() const
{
    x30417_data::ProgramData program;
    program.setBinary(juce::MemoryBlock(binary.data(), binary.size()));
    program.getInformation().setProgrammer(author);
    return program;
}

FoundBatch::FoundBatch(FoundSource where, const std::vector<std::pair<int, x30417_data::ProgramData>>& found,
                       juce::StringPool* authors)
    : source(std::move(where))
{
    programs.reserve(found.size());
    for (const auto& [number, program] : found)
    {
        const auto& author = program.getInformation().getProgrammer();
        // `&source` is the batch's own member, not the argument; as a batch cannot be copied, the
        // pointer stays right. Pooling lets equal author texts share one string.
        programs.push_back({program.getBinary(),
                            authors != nullptr && author.isNotEmpty() ? authors->getPooledString(author) : author,
                            &source, number});
    }
}

// The result owns nothing: the caller must hold the batches for as long as it uses the pointers.
std::vector<const FoundProgram*> listPrograms(const FoundBatches& batches)
{
    size_t count = 0;
    for (const auto& batch : batches)
        count += batch->getPrograms().size();
    std::vector<const FoundProgram*> all;
    all.reserve(count);
    for (const auto& batch : batches)
        for (const auto& program : batch->getPrograms())
            all.push_back(&program);
    return all;
}

juce::String describePlace(const FoundProgram& found, const PlaceWords& words)
{
    const auto slot = x30417_data::getSlotLabel(found.number);
    // Numbers are stored from 0 and shown from 1, in three digits: 11 becomes " [012]".
    const auto numbered = juce::String::formatted(" [%03d]", found.number + 1);
    if (found.source == nullptr)
        return slot;
    const auto& source = *found.source;
    switch (source.origin)
    {
    case Origin::installedPreset:
        return source.name + numbered;
    case Origin::backup:
        return words.backup + " " + source.name + " " + slot;
    case Origin::currentLibrary:
        return words.library + " " + slot;
    case Origin::file:
        break;
    }
    // Only files get here. The extension decides: a preset needs a program number, a program file
    // needs none, and the rest show a slot.
    switch (x30417_file::kindIgnoringCase(source.file))
    {
    case x30417_file::FileKind::Preset:
        return source.name + numbered;
    case x30417_file::FileKind::Program:
        return source.name;
    default:
        return source.name + " " + slot;
    }
}
} // namespace x30417_find
