// The program and preset information documents, through the XML parser the
// files use.

#include "FuzzTarget.h"

#include "file/XmlDocumentFormat.h"
#include "product/data/InformationXml.h"

// Parses the input once and offers the document to the program reader and the preset reader
// independently. What a reader accepts must survive a round trip: createXml, toBytes, parse and
// readXml into a second object, whose fields are then compared. Input that is not XML, or that
// both readers refuse, ends without a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto document = file::XmlDocumentFormat::parse(juce::MemoryBlock(data, size));
    if (document == nullptr)
        return 0;

    x30417_data::ProgramData program;
    if (x30417_data::ProgramInformationXmlReaderWriter().readXml(program, *document))
    {
        // Whatever was read is written in our form and read back the same.
        const auto written = x30417_data::ProgramInformationXmlReaderWriter().createXml(program);
        const auto reparsed = file::XmlDocumentFormat::parse(file::XmlDocumentFormat::toBytes(*written));
        FUZZ_EXPECT(reparsed != nullptr);
        // A fresh object is used so that a value lost in writing shows as a difference instead of
        // being left over from the first read.
        x30417_data::ProgramData copy;
        FUZZ_EXPECT(x30417_data::ProgramInformationXmlReaderWriter().readXml(copy, *reparsed));
        FUZZ_EXPECT(copy.getInformation().getProgrammer() == program.getInformation().getProgrammer());
        FUZZ_EXPECT(copy.getInformation().getComment() == program.getInformation().getComment());
    }

    x30417_data::PresetInformation information;
    if (x30417_data::PresetInformationXmlReaderWriter().readXml(information, *document))
    {
        // Fields are compared rather than bytes, since the input may be laid out differently from
        // what createXml produces.
        const auto written = x30417_data::PresetInformationXmlReaderWriter().createXml(information);
        const auto reparsed = file::XmlDocumentFormat::parse(file::XmlDocumentFormat::toBytes(*written));
        FUZZ_EXPECT(reparsed != nullptr);
        x30417_data::PresetInformation copy;
        FUZZ_EXPECT(x30417_data::PresetInformationXmlReaderWriter().readXml(copy, *reparsed));
        // A field added to the preset information is checked only once it is added to these
        // comparisons.
        FUZZ_EXPECT(copy.dataId == information.dataId && copy.name == information.name);
        FUZZ_EXPECT(copy.author == information.author && copy.copyright == information.copyright);
        FUZZ_EXPECT(copy.date == information.date && copy.prefix == information.prefix);
        FUZZ_EXPECT(copy.version == information.version && copy.numOfProg == information.numOfProg);
    }
    return 0;
}
