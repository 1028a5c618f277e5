/*
 * Pins down the exact text XmlDocumentFormat writes and the input it refuses, then how program and
 * preset information map onto such documents. Writing goes from a data object through createXml to
 * an element tree and through toText to a string. Reading goes back through parse, which gives
 * null for text it will not take, and readXml, which updates the object it is handed. The reading
 * tests therefore start from known values and check which of them survive.
 */
#include "file/XmlDocumentFormat.h"
#include "product/data/InformationXml.h"

#include <gtest/gtest.h>

using namespace x30417_data;
using file::XmlDocumentFormat;

// Lines end in CR LF and a blank one follows the declaration. The empty Programmer and Comment
// keep an opening and a closing tag, unlike the childless element in the nesting test, which
// closes itself.
TEST(XmlDocumentFormat, InitProgramDocumentIsExactlySixLines)
{
    const ProgramData init;
    const auto text = XmlDocumentFormat::toText(*ProgramInformationXmlReaderWriter().createXml(init));
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                    "\r\n"
                    "<pellix_ProgramInformation>\r\n"
                    "  <Programmer></Programmer>\r\n"
                    "  <Comment></Comment>\r\n"
                    "</pellix_ProgramInformation>\r\n");
}

TEST(XmlDocumentFormat, EscapesEverythingOutsidePlainAscii)
{
    juce::XmlElement root("r");
    // Each k ends the hex escape before it; a letter from a to f there would be read into the
    // escape. U+00E9 and U+5C71 come out as the decimal references 233 and 23665. The caret, the
    // backtick, the tab and both line break characters are escaped as well, but the apostrophe is
    // not.
    root.addTextElement(juce::String::fromUTF8("a&b<c>d\"e'f^g`h\r\ni\tj\xc3\xa9k\xe5\xb1\xb1"));
    EXPECT_EQ(XmlDocumentFormat::toText(root),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
              "<r>a&amp;b&lt;c&gt;d&quot;e'f&#94;g&#96;h&#13;&#10;i&#9;j&#233;k&#23665;</r>\r\n");
}

TEST(XmlDocumentFormat, NestingEmptyElementsAndAttributeWrap)
{
    juce::XmlElement root("VakraMSLibrarian_Data");
    auto* contents = root.createNewChildElement("Contents");
    contents->setAttribute("NumProgramData", 14);
    contents->setAttribute("NumPresetInformation", 0);
    // The first two attributes take 19 and 24 characters, 44 with the space between them, so this
    // one still goes on the same line. It brings the total to 84, and only then does Fourth move
    // down.
    contents->setAttribute("AThirdAttributeThatIsLong", "value value");
    contents->setAttribute("Fourth", "x");
    root.createNewChildElement("Empty");

    // The attributes wrap once more than 60 characters of them have been
    // written; the next one lines up with the first ("  <Contents" and a space).
    EXPECT_EQ(
        XmlDocumentFormat::toText(root),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
        "<VakraMSLibrarian_Data>\r\n"
        "  <Contents NumProgramData=\"14\" NumPresetInformation=\"0\" AThirdAttributeThatIsLong=\"value value\"\r\n"
        "            Fourth=\"x\"/>\r\n"
        "  <Empty/>\r\n"
        "</VakraMSLibrarian_Data>\r\n");
}

// parse must answer null for the broken texts. Their bad references have no digits, no semicolon,
// a letter in a decimal number, the value zero, the surrogate D800, or 1114112, which is 0x110000
// and so one past the last code point.
TEST(XmlDocumentFormat, TextTheFrameworkParserCannotTakeIsNoDocument)
{
    // Passes exactly bytes.size() bytes with no terminating zero, so a sequence cut off at the end
    // is really the last thing in the block.
    const auto parseBytes = [](const std::string& bytes)
    { return XmlDocumentFormat::parse(juce::MemoryBlock(bytes.data(), bytes.size())); };
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

    EXPECT_NE(parseBytes(declaration + "<a>\xe4\xbd\x9c</a>"), nullptr) << "valid UTF-8 is read";
    EXPECT_NE(parseBytes("<a>text</a>"), nullptr) << "the declaration is optional";
    const auto references = parseBytes("<a b=\"&#x4F5C;&AMP;\">&#13;&#10;&#x10FFFF;&lt;&gt;&quot;&apos;</a>");
    ASSERT_NE(references, nullptr);
    EXPECT_EQ(references->getStringAttribute("b"), juce::String(juce::CharPointer_UTF8("\xe4\xbd\x9c&")));
    // CR, LF, U+10FFFF, two angle brackets, the quote and the apostrophe make seven, because
    // juce::String counts code points and not bytes.
    EXPECT_EQ(references->getAllSubText().length(), 7);

    // Each of these made the parser read past the text or loop for ever.
    for (const std::string& broken :
         {declaration + "<a>\xea\xea</a>", declaration + "<a>t\xea", declaration + "<a>\n<?pi x?>text</a>",
          std::string("<a><?pi?>t</a>"), std::string("<a>&#x2"), std::string("<a>&#x;</a>"),
          std::string("<a>&#1114112;</a>"), std::string("<a>&#xD800;</a>"), std::string("<a>&#0;</a>"),
          std::string("<a b=\"&#12x;\"/>"), std::string("<!DOCTYPE a [<!ENTITY e \"<b>x</b>\">]><a>&e;</a>"),
          std::string("<a>&<b>x</b>;</a>"), std::string("<a>fish & chips</a>")})
        EXPECT_EQ(parseBytes(broken), nullptr) << broken;
}

TEST(ProgramInformationXml, ReadingRules)
{
    ProgramData program;
    program.getInformation().setProgrammer("Keep");
    program.getInformation().setComment("Old");

    auto onlyComment = XmlDocumentFormat::parse(juce::String(
        "<pellix_ProgramInformation><Other/><Comment>New <b>bold</b> text</Comment></pellix_ProgramInformation>"));
    // An unknown element is skipped and a missing Programmer leaves the old value alone. The
    // comment takes in the text of nested elements, so the words inside b are kept without their
    // tags.
    ASSERT_TRUE(ProgramInformationXmlReaderWriter().readXml(program, *onlyComment));
    EXPECT_EQ(program.getInformation().getProgrammer(), "Keep");
    EXPECT_EQ(program.getInformation().getComment(), "New bold text");

    auto blank = XmlDocumentFormat::parse(
        juce::String("<pellix_ProgramInformation><Programmer>  </Programmer></pellix_ProgramInformation>"));
    // An element that is present but blank does overwrite: Programmer goes from "Keep" to empty,
    // where a missing one would have left it.
    ASSERT_TRUE(ProgramInformationXmlReaderWriter().readXml(program, *blank));
    EXPECT_EQ(program.getInformation().getProgrammer(), "") << "whitespace-only text is dropped by the parser";

    // The root name is compared with regard to case. This document parses, but readXml refuses it
    // and leaves the program as it was.
    auto wrongCase = XmlDocumentFormat::parse(juce::String("<Pellix_ProgramInformation><Comment>x</Comment>"
                                                           "</Pellix_ProgramInformation>"));
    EXPECT_FALSE(ProgramInformationXmlReaderWriter().readXml(program, *wrongCase));
    EXPECT_EQ(program.getInformation().getComment(), "New bold text");
}

TEST(PresetInformationXml, RoundTripAndReadingRules)
{
    PresetInformation information;
    information.dataId = "PLX-FACTORY";
    information.name = juce::String::fromUTF8("ファクトリー");
    information.author = "Pellix";
    information.copyright = "(c) 2026";
    information.date = "someday";
    information.prefix = "F";
    information.version = 7;
    information.numOfProg = 120;

    const auto document = PresetInformationXmlReaderWriter().createXml(information);
    const auto text = XmlDocumentFormat::toText(*document);
    // The first character of the name is U+30D5, which is 12501 in decimal.
    EXPECT_NE(text.find("  <DataID>PLX-FACTORY</DataID>\r\n  <Name>&#12501;"), std::string::npos);
    EXPECT_LT(text.find("<Version>"), text.find("<NumOfProg>"));
    EXPECT_LT(text.find("<Prefix>"), text.find("<Copyright>"));

    PresetInformation copy;
    ASSERT_TRUE(PresetInformationXmlReaderWriter().readXml(copy, *XmlDocumentFormat::parse(juce::String(text))));
    EXPECT_EQ(copy.dataId, information.dataId);
    EXPECT_EQ(copy.name, information.name);
    EXPECT_EQ(copy.copyright, information.copyright);
    EXPECT_EQ(copy.version, 7);
    EXPECT_EQ(copy.numOfProg, 120);

    // Set to something other than 500 first, so that the check below can tell a reset to the
    // default from a value left alone.
    copy.numOfProg = 3;
    ASSERT_TRUE(PresetInformationXmlReaderWriter().readXml(
        copy, *XmlDocumentFormat::parse(juce::String("<pellix_Preset><Version>3x</Version></pellix_Preset>"))));
    EXPECT_EQ(copy.version, 3);
    EXPECT_EQ(copy.numOfProg, 500) << "a missing NumOfProg means 500";
    EXPECT_EQ(copy.dataId, "PLX-FACTORY") << "missing texts stay";

    EXPECT_FALSE(
        PresetInformationXmlReaderWriter().readXml(copy, *XmlDocumentFormat::parse(juce::String("<Pellix_Preset/>"))));
}

TEST(PresetInformationXml, IntegersReadAsAtoiDoes)
{
    // Leading blanks and one sign are accepted, digits count up to the first other character, and
    // no digits at all give 0. Values beyond the range of int stop at its limits. The lowest int
    // is written as a subtraction because 2147483648 does not fit in an int.
    const std::pair<const char*, int> cases[] = {{"3x", 3},
                                                 {"x3", 0},
                                                 {"  -12", -12},
                                                 {"+7", 7},
                                                 {"", 0},
                                                 {"99999999999", 2147483647},
                                                 {"-99999999999", -2147483647 - 1}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseIntegerLikeAtoi(text), value) << text;
}
