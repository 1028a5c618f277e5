/*
 * Turns program and preset descriptions into small XML elements and back. Writing puts one child
 * element per field under a root tag. Reading checks that root tag, then looks the children up by
 * name, so their order is irrelevant but the tag strings in createXml and readXml must stay
 * identical. Numbers are read by parseIntegerLikeAtoi, so a badly formed number does not cause a
 * document to be refused.
 */
#include "product/data/InformationXml.h"

#include <limits>

namespace x30417_data
{
namespace
{
void addTextChild(juce::XmlElement& parent, const char* tagName, const juce::String& text)
{
    parent.createNewChildElement(tagName)->addTextElement(text);
}

/** Reads the first child of that name into the field; a missing child leaves it. */
void readTextChild(const juce::XmlElement& parent, const char* tagName, juce::String& field)
{
    // A child that is present but empty clears the field; just an absent one preserves it.
    if (const auto* child = parent.getChildByName(tagName))
        field = child->getAllSubText();
}
} // namespace

// Works in a wider type and clamps along the way. "12abc" gives 12, and "abc" gives 0.
int parseIntegerLikeAtoi(const juce::String& text)
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;

    // One sign at most is consumed: in "-+5" the plus then counts as a non-digit and the result is
    // 0.
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    long long value = 0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10 + (*p - '0');
        // Holding the value at 2147483648 after each digit keeps it below 2147483648 * 10 + 10, so
        // no digit count can overflow it. The limit is one above the int maximum because
        // "-2147483648" needs that magnitude.
        if (value > std::numeric_limits<int>::max())
            value = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
        ++p;
    }
    value = negative ? -value : value;
    // Only the positive side can still be too large here: "2147483648" becomes 2147483647.
    if (value > std::numeric_limits<int>::max())
        value = std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

std::unique_ptr<juce::XmlElement> ProgramInformationXmlReaderWriter::createXml(const ProgramData& program) const
{
    auto element = std::make_unique<juce::XmlElement>("pellix_ProgramInformation");
    addTextChild(*element, "Programmer", program.getInformation().getProgrammer());
    addTextChild(*element, "Comment", program.getInformation().getComment());
    return element;
}

bool ProgramInformationXmlReaderWriter::readXml(ProgramData& program, const juce::XmlElement& element) const
{
    if (element.getTagName() != "pellix_ProgramInformation")
        return false;

    // The working copies start with the current texts, so a missing child writes the old text
    // back.
    auto programmer = program.getInformation().getProgrammer();
    auto comment = program.getInformation().getComment();
    readTextChild(element, "Programmer", programmer);
    readTextChild(element, "Comment", comment);
    program.getInformation().setProgrammer(programmer);
    program.getInformation().setComment(comment);
    return true;
}

std::unique_ptr<juce::XmlElement>
PresetInformationXmlReaderWriter::createXml(const PresetInformation& information) const
{
    auto element = std::make_unique<juce::XmlElement>("pellix_Preset");
    addTextChild(*element, "DataID", information.dataId);
    addTextChild(*element, "Name", information.name);
    addTextChild(*element, "Author", information.author);
    addTextChild(*element, "Version", juce::String(information.version));
    // Stores the raw field, not getNumberOfProgramsInUse, so an out-of-range count such as 0 is
    // written as 0.
    addTextChild(*element, "NumOfProg", juce::String(information.numOfProg));
    addTextChild(*element, "Date", information.date);
    addTextChild(*element, "Prefix", information.prefix);
    addTextChild(*element, "Copyright", information.copyright);
    return element;
}

bool PresetInformationXmlReaderWriter::readXml(PresetInformation& information, const juce::XmlElement& element) const
{
    if (element.getTagName() != "pellix_Preset")
        return false;

    readTextChild(element, "DataID", information.dataId);
    readTextChild(element, "Name", information.name);
    readTextChild(element, "Author", information.author);
    readTextChild(element, "Date", information.date);
    readTextChild(element, "Prefix", information.prefix);
    readTextChild(element, "Copyright", information.copyright);

    if (const auto* version = element.getChildByName("Version"))
        information.version = parseIntegerLikeAtoi(version->getAllSubText());

    const auto* numOfProg = element.getChildByName("NumOfProg");
    // The range is not checked here: the text "abc" stores 0, which getNumberOfProgramsInUse later
    // reports as 500.
    information.numOfProg =
        numOfProg != nullptr ? parseIntegerLikeAtoi(numOfProg->getAllSubText()) : presetProgramCount;
    return true;
}
} // namespace x30417_data
