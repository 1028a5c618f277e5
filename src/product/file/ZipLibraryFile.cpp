/*
 * Writes and reads the zip archive that holds programs, preset informations and an index naming
 * them. The writer adds entries to its builder as they come, and build() puts the index after
 * them, with the entry names following from the counts alone. The reader unpacks all entries,
 * takes the list of names from the index and then loads what each name refers to. Both the index
 * and the program informations have a quick way for text in the expected form and fall back to the
 * XML parser for other text. The writer's add calls have to come before build() or write(), and
 * the reader's getters are meaningful once read() has reported no error.
 */
#include "product/file/ZipLibraryFile.h"

#include "file/CanonicalXmlReader.h"
#include "file/FileResult.h"
#include "file/XmlDocumentFormat.h"
#include "product/data/InformationXml.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

namespace x30417_file
{
namespace
{
const juce::String indexName = "FileInformation.xml";
const juce::String presetInformationName = "PresetInformation.xml";
// The same text stands literally in indexText, and the two have to agree: readIndex refuses a
// parsed index whose Product lacks it.
const juce::String productText = "pellix t9";

/** "Prog_" and the number with at least three digits ("Prog_007"). */
std::string baseNameText(size_t number)
{
    // 7 becomes "Prog_007", while 1234 keeps its four digits as "Prog_1234".
    auto digits = std::to_string(number);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return "Prog_" + digits;
}

juce::String baseNameFor(size_t number) { return juce::String(baseNameText(number)); }

juce::String childText(const juce::XmlElement& parent, const char* tagName)
{
    // A missing child and an empty one give the same empty text, so readIndex tests for the child
    // itself before it asks for the text.
    const auto* child = parent.getChildByName(tagName);
    return child != nullptr ? child->getAllSubText() : juce::String();
}

/** The index document as our writer writes it for this many programs and
    preset informations, in the one document text form. */
std::string indexText(size_t programCount, size_t presetInformationCount)
{
    // isOurIndex compares whole documents with this text. After a change to even a space or line
    // end here, indexes written before it no longer match and are read through the parser instead.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                       "<VakraMSLibrarian_Data>\r\n"
                       "  <Product>pellix t9</Product>\r\n"
                       "  <Contents NumProgramData=\"" +
                       std::to_string(programCount) + "\" NumPresetInformation=\"" +
                       std::to_string(presetInformationCount) + "\"";
    // Without entries the Contents element closes itself, so the text differs from the general
    // form in more than its counts.
    if (programCount == 0 && presetInformationCount == 0)
        return text + "/>\r\n</VakraMSLibrarian_Data>\r\n";

    text += ">\r\n";
    for (size_t i = 0; i < presetInformationCount; ++i)
        text += "    <PresetInformation>\r\n      <File>" + presetInformationName.toStdString() +
                "</File>\r\n    </PresetInformation>\r\n";
    text.reserve(text.size() + programCount * 140);
    for (size_t i = 0; i < programCount; ++i)
    {
        const auto baseName = baseNameText(i);
        text += "    <ProgramData>\r\n      <Information>";
        text += baseName;
        text += ".prog_info</Information>\r\n      <ProgramBinary>";
        text += baseName;
        text += ".prog_bin</ProgramBinary>\r\n    </ProgramData>\r\n";
    }
    return text + "  </Contents>\r\n</VakraMSLibrarian_Data>\r\n";
}

/** The text of a document up to its first zero byte, as the document parser takes it. */
std::pair<const char*, size_t> documentText(const juce::MemoryBlock& bytes)
{
    if (bytes.isEmpty())
        return {"", 0}; // a missing entry: its block has no data at all
    // The result points into the block and holds no copy, so the block has to outlive it.
    const auto* text = static_cast<const char*>(bytes.getData());
    const auto* end = static_cast<const char*>(std::memchr(text, 0, bytes.getSize()));
    return {text, end != nullptr ? static_cast<size_t>(end - text) : bytes.getSize()};
}

/** Reads a decimal count at `position` of `text` and steps past it. */
bool readCount(const std::string_view text, size_t& position, size_t& count)
{
    // Stops after six digits, which keeps the count below a million and free of overflow. The rest
    // of a longer number stays at `position`, where the caller's comparison with the text expected
    // next fails.
    const auto start = position;
    count = 0;
    while (position < text.size() && position - start < 6 && text[position] >= '0' && text[position] <= '9')
        count = count * 10 + static_cast<size_t>(text[position++] - '0');
    return position > start;
}

/** The counts of an index that is byte for byte the one our writer writes for
    them: such an index needs no parsing, its entries are known. */
bool isOurIndex(const juce::MemoryBlock& bytes, size_t& programCount, size_t& presetInformationCount)
{
    const auto [data, length] = documentText(bytes);
    const std::string_view text(data, length);
    const std::string_view programsAt = "<Contents NumProgramData=\"";
    const std::string_view presetsAt = "\" NumPresetInformation=\"";
    auto position = text.find(programsAt);
    // In our own index this tag starts at offset 101, so a find beyond 200 already proves that the
    // text is another one.
    if (position == std::string_view::npos || position > 200)
        return false;
    position += programsAt.size();
    if (! readCount(text, position, programCount) || text.compare(position, presetsAt.size(), presetsAt) != 0)
        return false;
    position += presetsAt.size();
    // The counts only serve to rebuild the text; the comparison decides. A count written as "007"
    // is read as 7, but the rebuilt index says "7" and the match fails. The two counts mean
    // something to the caller only when this returns true.
    return readCount(text, position, presetInformationCount) && text == indexText(programCount, presetInformationCount);
}

bool equalsIgnoringAsciiCase(const std::string& a, const char* b)
{
    // The lengths have to be compared first, since std::equal reads as many characters of `b` as
    // `a` has.
    return a.size() == std::strlen(b) &&
           std::equal(a.begin(), a.end(), b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

/** The program information from a document read as text fields: the reading
    of ProgramInformationXmlReaderWriter::readXml (the first child of each name,
    matched as the framework matches child names, sets its field). */
bool readProgramInformation(const file::CanonicalXmlReader::TextFields& document, x30417_data::ProgramData& program)
{
    // Only a wrong root element is an error. A missing field is skipped below and leaves the
    // program's own value in place.
    if (document.tagName != "pellix_ProgramInformation")
        return false;
    for (const char* name : {"Programmer", "Comment"})
    {
        const auto field = std::find_if(document.fields.begin(), document.fields.end(),
                                        [name](const auto& f) { return equalsIgnoringAsciiCase(f.first, name); });
        if (field == document.fields.end())
            continue;
        if (name[0] == 'P')
            program.getInformation().setProgrammer(field->second);
        else
            program.getInformation().setComment(field->second);
    }
    return true;
}
} // namespace

ZipLibraryFileWriter::ZipLibraryFileWriter(file::FileOperations& fileOperations) : operations(&fileOperations) {}

bool ZipLibraryFileWriter::addProgram(const x30417_data::ProgramData& program)
{
    // The number is the count before this program is added, so names run from Prog_000 without
    // gaps. indexText numbers its entries the same way and never sees the names stored here, so
    // the two have to stay in step.
    const auto baseName = baseNameFor(programs.size());
    builder.addEntry(baseName + ".prog_bin",
                     juce::MemoryBlock(program.getBinary().data(), x30417_data::programBinarySize));
    const auto document = x30417_data::ProgramInformationXmlReaderWriter().createXml(program);
    builder.addEntry(baseName + ".prog_info", file::XmlDocumentFormat::toBytes(*document));
    programs.push_back({baseName});
    return true;
}

bool ZipLibraryFileWriter::addPresetInformation(const x30417_data::PresetInformation& information)
{
    const auto document = x30417_data::PresetInformationXmlReaderWriter().createXml(information);
    builder.addEntry(presetInformationName, file::XmlDocumentFormat::toBytes(*document));
    presetInformations.push_back({presetInformationName});
    return true;
}

juce::MemoryBlock ZipLibraryFileWriter::build()
{
    // The index is made from the counts reached by now and goes into the same builder as the other
    // entries, so call this once, after the last add.
    const auto index = indexText(programs.size(), presetInformations.size());
    builder.addEntry(indexName, juce::MemoryBlock(index.data(), index.size()));
    juce::MemoryBlock archive;
    {
        // The inner scope ends the stream before the block is returned: its destructor trims the
        // block to the bytes really written.
        juce::MemoryOutputStream output(archive, false);
        if (! builder.writeToStream(output))
            return {};
    }
    return archive;
}

int ZipLibraryFileWriter::write(const juce::File& file)
{
    const auto archive = build();
    // build() reports failure by an empty block. Stopping here means the target file is not
    // touched in that case.
    if (archive.isEmpty())
        return file::WriteErrorWriteData;
    return file::writeFileReplacingSafely(file, archive, *operations);
}

ZipLibraryFileReader::ZipLibraryFileReader(const juce::File& file) : uncompressor(file) {}

ZipLibraryFileReader::ZipLibraryFileReader(std::unique_ptr<juce::InputStream> archive)
    : uncompressor(std::move(archive))
{
}

int ZipLibraryFileReader::read()
{
    // Lets the same reader be read again without piling up entries from the run before.
    programs.clear();
    presetInformations.clear();
    if (! uncompressor.isOpen())
        return file::ReadErrorOpenFile;

    // The order matters: readIndex fills the two lists that the later steps walk through. The
    // first error ends the run, and entries listed by then stay in the lists, perhaps without
    // their contents, so the counts alone do not show success.
    for (auto step : {&ZipLibraryFileReader::uncompressAll, &ZipLibraryFileReader::readIndex,
                      &ZipLibraryFileReader::readPresetInformations, &ZipLibraryFileReader::readPrograms})
        if (const auto result = (this->*step)(); result != file::ReadErrorNoError)
            return result;
    return file::ReadErrorNoError;
}

int ZipLibraryFileReader::uncompressAll()
{
    if (uncompressor.getNumEntries() == 0)
        return file::ReadErrorFailedToUncompressZipFile;

    for (int i = 0; i < uncompressor.getNumEntries(); ++i)
    {
        if (uncompressor.getEntry(i).name.endsWithChar('/'))
            continue; // a folder
        // The call answers with a text, and an empty one means success. One entry that fails makes
        // the whole archive fail, even if the index does not mention it.
        if (uncompressor.uncompressEntry(i).isNotEmpty())
            return file::ReadErrorFailedToUncompressZipFile;
    }
    return file::ReadErrorNoError;
}

int ZipLibraryFileReader::readIndex()
{
    size_t programCount = 0, presetInformationCount = 0;
    if (isOurIndex(uncompressor.getData(indexName), programCount, presetInformationCount))
    {
        // An exact match also settles the root element and the product, so the checks further down
        // are not needed on this path.
        for (size_t i = 0; i < presetInformationCount; ++i)
            presetInformations.push_back({presetInformationName, {}});
        for (size_t i = 0; i < programCount; ++i)
        {
            const auto baseName = baseNameFor(i);
            programs.push_back({baseName + ".prog_info", baseName + ".prog_bin", {}});
        }
        return file::ReadErrorNoError;
    }

    const auto index = file::XmlDocumentFormat::parse(uncompressor.getData(indexName));
    if (index == nullptr)
        return file::ReadErrorFailedToParseXmlDocument;

    // The form of the document is checked before the product, so a document of another kind is
    // reported as invalid and not as one for a different device.
    const auto* product = index->getChildByName("Product");
    const auto* contents = index->getChildByName("Contents");
    if (index->getTagName() != "VakraMSLibrarian_Data" || product == nullptr || contents == nullptr)
        return file::ReadErrorInvalidXmlDocument;

    if (! product->getAllSubText().contains(productText))
        return file::ReadErrorDifferentTargetDevice;

    // The elements alone decide what is listed, in document order; the count attributes of
    // Contents are not looked at here. A ProgramData element lacking one of its two names is
    // passed over, so the programs after it move up by one.
    for (const auto* child : contents->getChildIterator())
    {
        if (child->hasTagName("ProgramData"))
        {
            if (child->getChildByName("Information") != nullptr && child->getChildByName("ProgramBinary") != nullptr)
                programs.push_back({childText(*child, "Information"), childText(*child, "ProgramBinary"), {}});
        }
        else if (child->hasTagName("PresetInformation"))
        {
            if (child->getChildByName("File") != nullptr)
                presetInformations.push_back({childText(*child, "File"), {}});
        }
    }
    return file::ReadErrorNoError;
}

int ZipLibraryFileReader::readPresetInformations()
{
    for (auto& entry : presetInformations)
    {
        // A name in the index without an entry in the archive is an error, as is a document that
        // cannot be read: preset informations are never skipped.
        if (! uncompressor.contains(entry.name))
            return file::ReadErrorFailedToReadPresetInformation;
        const auto document = file::XmlDocumentFormat::parse(uncompressor.getData(entry.name));
        if (document == nullptr ||
            ! x30417_data::PresetInformationXmlReaderWriter().readXml(entry.information, *document))
            return file::ReadErrorFailedToReadPresetInformation;
    }
    return file::ReadErrorNoError;
}

int ZipLibraryFileReader::readPrograms()
{
    file::CanonicalXmlReader::TextFields fields;
    for (auto& entry : programs)
    {
        if (! uncompressor.contains(entry.binaryName) || ! uncompressor.contains(entry.informationName))
            return file::ReadErrorProgramDataMissing;

        auto binary = uncompressor.getData(entry.binaryName);
        // Too few bytes are refused, while a longer entry passes and goes to setBinary as it is.
        if (binary.getSize() < static_cast<size_t>(x30417_data::programBinarySize))
            return file::ReadErrorFailedToReadProgramBinary;
        entry.program.setBinary(binary);

        const auto& information = uncompressor.getData(entry.informationName);
        const auto [text, length] = documentText(information);
        // False here means that the quick reader does not take this text, not that the text is
        // bad; the parser below then decides. Once the quick reader has taken it, a wrong root
        // element is final and the parser is not tried.
        if (file::CanonicalXmlReader::readTextFields(text, length, fields))
        {
            if (! readProgramInformation(fields, entry.program))
                return file::ReadErrorFailedToReadProgramInformation;
            continue;
        }
        const auto document = file::XmlDocumentFormat::parse(information);
        if (document == nullptr || ! x30417_data::ProgramInformationXmlReaderWriter().readXml(entry.program, *document))
            return file::ReadErrorFailedToReadProgramInformation;
    }
    return file::ReadErrorNoError;
}
} // namespace x30417_file
