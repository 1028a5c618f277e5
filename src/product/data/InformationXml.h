#pragma once

#include "product/data/PresetInformation.h"
#include "product/data/ProgramData.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace x30417_data
{
/** Builds and reads the program information document:
    <pellix_ProgramInformation><Programmer/><Comment/></pellix_ProgramInformation>. */
class ProgramInformationXmlReaderWriter
{
public:
    virtual ~ProgramInformationXmlReaderWriter() = default;

    std::unique_ptr<juce::XmlElement> createXml(const ProgramData& program) const;

    /** False, changing nothing, when the element is not a program information
        document. A missing child leaves its field as it was. */
    bool readXml(ProgramData& program, const juce::XmlElement& element) const;
};

/** Builds and reads the preset information document (<pellix_Preset>). */
class PresetInformationXmlReaderWriter
{
public:
    virtual ~PresetInformationXmlReaderWriter() = default;

    std::unique_ptr<juce::XmlElement> createXml(const PresetInformation& information) const;

    /** False when the element is not a preset information document. Missing
        children leave their fields as they were, except NumOfProg, which then
        becomes 500. */
    bool readXml(PresetInformation& information, const juce::XmlElement& element) const;
};

/** Reads text the way the C library's atoi does: leading white space and a
    sign accepted, digits up to the first non-digit, 0 when none comes first.
    Values past the 32-bit range are clamped instead of overflowing. */
int parseIntegerLikeAtoi(const juce::String& text);
} // namespace x30417_data
