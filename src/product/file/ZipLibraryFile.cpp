#include "product/file/ZipLibraryFile.h"

#include "file/FileResult.h"
#include "file/XmlDocumentFormat.h"
#include "product/data/InformationXml.h"

namespace x30417_file
{
namespace
{
const juce::String indexName = "FileInformation.xml";
const juce::String presetInformationName = "PresetInformation.xml";
const juce::String productText = "pellix t9";

juce::String baseNameFor(size_t number) { return juce::String::formatted("Prog_%03d", static_cast<int>(number)); }

juce::String childText(const juce::XmlElement& parent, const char* tagName)
{
    const auto* child = parent.getChildByName(tagName);
    return child != nullptr ? child->getAllSubText() : juce::String();
}
} // namespace

ZipLibraryFileWriter::ZipLibraryFileWriter(file::FileOperations& fileOperations) : operations(&fileOperations) {}

bool ZipLibraryFileWriter::addProgram(const x30417_data::ProgramData& program)
{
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

std::unique_ptr<juce::XmlElement> ZipLibraryFileWriter::createIndex() const
{
    auto index = std::make_unique<juce::XmlElement>("VakraMSLibrarian_Data");
    index->createNewChildElement("Product")->addTextElement(productText);

    auto* contents = index->createNewChildElement("Contents");
    contents->setAttribute("NumProgramData", static_cast<int>(programs.size()));
    contents->setAttribute("NumPresetInformation", static_cast<int>(presetInformations.size()));

    for (const auto& presetInformation : presetInformations)
        contents->createNewChildElement("PresetInformation")
            ->createNewChildElement("File")
            ->addTextElement(presetInformation.name);

    for (const auto& program : programs)
    {
        auto* entry = contents->createNewChildElement("ProgramData");
        entry->createNewChildElement("Information")->addTextElement(program.name + ".prog_info");
        entry->createNewChildElement("ProgramBinary")->addTextElement(program.name + ".prog_bin");
    }
    return index;
}

juce::MemoryBlock ZipLibraryFileWriter::build()
{
    builder.addEntry(indexName, file::XmlDocumentFormat::toBytes(*createIndex()));
    juce::MemoryBlock archive;
    {
        juce::MemoryOutputStream output(archive, false);
        if (! builder.writeToStream(output))
            return {};
    }
    return archive;
}

int ZipLibraryFileWriter::write(const juce::File& file)
{
    const auto archive = build();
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
    programs.clear();
    presetInformations.clear();
    if (! uncompressor.isOpen())
        return file::ReadErrorOpenFile;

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
        if (uncompressor.uncompressEntry(i).isNotEmpty())
            return file::ReadErrorFailedToUncompressZipFile;
    }
    return file::ReadErrorNoError;
}

int ZipLibraryFileReader::readIndex()
{
    const auto index = file::XmlDocumentFormat::parse(uncompressor.getData(indexName));
    if (index == nullptr)
        return file::ReadErrorFailedToParseXmlDocument;

    const auto* product = index->getChildByName("Product");
    const auto* contents = index->getChildByName("Contents");
    if (index->getTagName() != "VakraMSLibrarian_Data" || product == nullptr || contents == nullptr)
        return file::ReadErrorInvalidXmlDocument;

    if (! product->getAllSubText().contains(productText))
        return file::ReadErrorDifferentTargetDevice;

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
    for (auto& entry : programs)
    {
        if (! uncompressor.contains(entry.binaryName) || ! uncompressor.contains(entry.informationName))
            return file::ReadErrorProgramDataMissing;

        auto binary = uncompressor.getData(entry.binaryName);
        if (binary.getSize() < static_cast<size_t>(x30417_data::programBinarySize))
            return file::ReadErrorFailedToReadProgramBinary;
        entry.program.setBinary(binary);

        const auto document = file::XmlDocumentFormat::parse(uncompressor.getData(entry.informationName));
        if (document == nullptr || ! x30417_data::ProgramInformationXmlReaderWriter().readXml(entry.program, *document))
            return file::ReadErrorFailedToReadProgramInformation;
    }
    return file::ReadErrorNoError;
}
} // namespace x30417_file
