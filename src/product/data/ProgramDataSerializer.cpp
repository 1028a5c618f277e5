/*
 * Writes a program as a container with a binary section and an XML information section, and reads
 * it back by section identifier. The reader accepts the sections in either order, since each fills
 * a different part of the program, and passes over identifiers it does not know.
 */
#include "product/data/ProgramDataSerializer.h"

#include "data/SerializedSectionData.h"
#include "file/XmlDocumentFormat.h"
#include "product/data/InformationXml.h"

namespace x30417_data
{
namespace
{
const std::string programContainerId = "plxProg";
const std::string programBinaryId = "plxPrgD";
const std::string programInformationId = "plxPrgI";
} // namespace

std::unique_ptr<data::SerializedData> ProgramDataSerializer::serialize() const
{
    auto result = std::make_unique<data::SerializedData>();
    {
        data::SerializedSectionDataWriter writer(*result);
        writer.addSection(programBinaryId, juce::MemoryBlock(program->getBinary().data(), programBinarySize));

        const auto document = ProgramInformationXmlReaderWriter().createXml(*program);
        auto text = file::XmlDocumentFormat::toBytes(*document);
        text.append("", 1); // terminating zero byte
        writer.addSection(programInformationId, text);

        writer.finish(programContainerId);
    }
    return result;
}

int ProgramDataDeserializer::deserialize(const data::SerializedData& source)
{
    data::SerializedSectionDataReader reader(source);
    if (! reader.read())
        return DeserializeUnreadable;
    if (reader.getContainerId() != programContainerId)
        return DeserializeWrongContainer;

    // Placed after both checks so that a foreign or unreadable source changes nothing. A container
    // without a binary section therefore yields the init binary.
    program->initialise();
    for (int i = 0; i < reader.getNumSections(); ++i)
    {
        const auto& section = reader.getSection(i);
        if (section.id == programBinaryId)
        {
            // Replaces all 80 bytes, so if the section is repeated the last one counts.
            program->setBinary(section.payload);
        }
        else if (section.id == programInformationId)
        {
            const auto document = file::XmlDocumentFormat::parse(section.payload);
            // The null test has to come first, as readXml takes a reference. A binary section read
            // earlier stays in the program when this fails.
            if (document == nullptr || ! ProgramInformationXmlReaderWriter().readXml(*program, *document))
                return DeserializeElementRejected;
        }
    }
    return DeserializeOk;
}
} // namespace x30417_data
