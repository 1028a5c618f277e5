/*
 * Holds a quick XML reader to the results of the general JUCE parser: where the quick one returns
 * a tree, it must be equivalent to the parser's, and where it declines, it returns null. Two
 * helpers give the same text to both readers and a third compares the trees. The tests use
 * documents from the program's own writer, a table of texts that must be declined, and random
 * contents passed through that writer. Since declining is allowed in the random test, it also
 * counts the accepted documents.
 */
#include "file/CanonicalXmlReader.h"
#include "file/XmlDocumentFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

using file::CanonicalXmlReader;

namespace
{
// The declaration line and the empty line after it, both ended by CR LF. Cases that start with
// this string are declined for what follows it, not for their header.
const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

// Null means that the reader declined the text. The length goes along with the pointer, so the end
// of the text does not depend on a terminator.
std::unique_ptr<juce::XmlElement> quickly(const std::string& text)
{
    return CanonicalXmlReader::read(text.data(), text.size());
}

// The text is decoded from UTF-8 before parsing. The length must fit in an int because of the
// cast.
std::unique_ptr<juce::XmlElement> generally(const std::string& text)
{
    return juce::XmlDocument(juce::String::fromUTF8(text.data(), static_cast<int>(text.size()))).getDocumentElement();
}

/** Whatever the quick reader takes, it must read as the general parser does. */
void expectSameTreeAsTheGeneralParser(const std::string& text)
{
    const auto quick = quickly(text);
    // A fatal failure returns from this helper only, so the null pointer is not used below, but
    // the calling test goes on with its next document.
    ASSERT_NE(quick, nullptr) << text;
    const auto general = generally(text);
    ASSERT_NE(general, nullptr) << text;
    // The false makes the order of attributes count: the quick reader has to keep the order in
    // which the document names them.
    EXPECT_TRUE(quick->isEquivalentTo(general.get(), false)) << text << "\nquick:\n"
                                                             << quick->toString() << "\ngeneral:\n"
                                                             << general->toString();
}
} // namespace

TEST(CanonicalXmlReader, ReadsOurWritersDocumentsAsTheGeneralParserDoes)
{
    juce::XmlElement index("VakraMSLibrarian_Data");
    index.createNewChildElement("Product")->addTextElement("pellix t9");
    auto* contents = index.createNewChildElement("Contents");
    contents->setAttribute("NumProgramData", 2);
    contents->setAttribute("NumPresetInformation", 1);
    // The value holds characters that need escaping in an attribute, and together with the two
    // attributes before it the start tag becomes a long one.
    contents->setAttribute("AThirdAttributeThatIsLong", "wraps & <escapes> \"quotes\"");
    contents->createNewChildElement("PresetInformation")->createNewChildElement("File")->addTextElement("P.xml");
    contents->createNewChildElement("Empty");
    auto* program = contents->createNewChildElement("ProgramData");
    program->createNewChildElement("Information")->addTextElement("Prog_000.prog_info");
    program->createNewChildElement("ProgramBinary");

    juce::XmlElement information("pellix_ProgramInformation");
    // The spaces at both ends are part of the text and must survive. The bytes are two characters
    // outside ASCII; as raw UTF-8 is declined in the next test, this document can be accepted only
    // if the writer turns them into references.
    information.createNewChildElement("Programmer")
        ->addTextElement(juce::String::fromUTF8("  Kai \xe4\xbc\x8a\xe8\x97\xa4 "));
    information.createNewChildElement("Comment")->addTextElement("a&b<c>d\"e'f^g`h\r\ni\tj");

    for (const auto* document : {&index, &information})
        expectSameTreeAsTheGeneralParser(file::XmlDocumentFormat::toText(*document));
}

TEST(CanonicalXmlReader, LeavesEverythingElseToTheGeneralParser)
{
    const std::string body = "<a>\r\n  <b>x</b>\r\n</a>\r\n";
    struct Case
    {
        const char* what;
        std::string text;
    };
    // Some of these are well-formed XML, such as the comment or the single quotes, and others are
    // broken, such as the unclosed element; null makes no difference between them. Text counts as
    // blank by its decoded characters, so "&#32;&#9;", a space and a tab, is declined like raw
    // spaces. 1114112 is 0x110000, one past the last code point 0x10FFFF, and 0xD800 is the first
    // surrogate.
    const Case cases[] = {
        {"no declaration", body},
        {"another declaration", "<?xml version=\"1.0\"?>\r\n\r\n" + body},
        {"nothing after the declaration", declaration},
        {"text after the document", declaration + body + "x"},
        {"no final line break", declaration + "<a>x</a>"},
        {"text that is only spaces", declaration + "<a>   </a>\r\n"},
        {"text that is only a referenced space", declaration + "<a>&#32;&#9;</a>\r\n"},
        {"a comment", declaration + "<a>\r\n  <!-- c -->\r\n</a>\r\n"},
        {"character data", declaration + "<a><![CDATA[x]]></a>\r\n"},
        {"mixed content", declaration + "<a>x<b/></a>\r\n"},
        {"a close tag of another name", declaration + "<a>x</b>\r\n"},
        {"a raw tab", declaration + "<a>x\ty</a>\r\n"},
        {"a raw line break in text", declaration + "<a>x\r\ny</a>\r\n"},
        {"raw non-ASCII", declaration + "<a>\xc3\xa9</a>\r\n"},
        {"an unknown entity", declaration + "<a>&nbsp;</a>\r\n"},
        {"an entity in capitals", declaration + "<a>&AMP;</a>\r\n"},
        {"an unfinished reference", declaration + "<a>&#x41</a>\r\n"},
        {"reference to nothing", declaration + "<a>&#0;</a>\r\n"},
        {"reference past Unicode", declaration + "<a>&#1114112;</a>\r\n"},
        {"reference to a surrogate", declaration + "<a>&#xD800;</a>\r\n"},
        {"a twice-named attribute", declaration + "<a x=\"1\" x=\"2\"/>\r\n"},
        {"single-quoted attribute", declaration + "<a x='1'/>\r\n"},
        {"tag name with a digit first", declaration + "<1a/>\r\n"},
        {"an unclosed element", declaration + "<a>\r\n  <b>x</b>\r\n"},
        {"a line feed alone", declaration + "<a>\n  <b>x</b>\n</a>\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quickly(c.text), nullptr) << c.what;
    // The body of the first two cases is accepted behind the exact declaration, which shows that
    // those two were declined for their header.
    expectSameTreeAsTheGeneralParser(declaration + body);
}

TEST(CanonicalXmlReader, AgreesWithTheGeneralParserOnRandomTextsOurWriterEscapes)
{
    // PELLIX_TEST_SEED repeats a run that failed.
    const auto* given = std::getenv("PELLIX_TEST_SEED");
    // Text that is not a number gives seed 0, which is still a repeatable run.
    const auto seed =
        given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    SCOPED_TRACE("PELLIX_TEST_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const juce::juce_wchar alphabet[] = {'a', 'Z',  '0',  ' ',  '&',  '<',    '>',    '"',     '\'', ';',  '#', '^',
                                         '`', '\t', '\r', '\n', 0xE9, 0x3000, 0x4F0A, 0x1F600, 0xA0, 0x7F, 0x1};
    // The standard fixes the output of mt19937 but not how a distribution uses it, so a seed
    // repeats a run only with the same standard library.
    std::uniform_int_distribution<size_t> pick(0, std::size(alphabet) - 1);
    std::uniform_int_distribution<int> length(0, 12);

    int takenQuickly = 0;
    for (int round = 0; round < 2000; ++round)
    {
        juce::String text, value;
        // The length is drawn once, when the loop starts, and may be 0. The text can spell "&#0;"
        // by chance, which the writer then has to escape as four plain characters.
        for (int i = length(random); i > 0; --i)
            text += juce::String::charToString(alphabet[pick(random)]);
        for (int i = length(random); i > 0; --i)
            value += juce::String::charToString(alphabet[pick(random)]);

        juce::XmlElement root("root");
        root.setAttribute("value", value);
        root.createNewChildElement("Text")->addTextElement(text);
        const auto document = file::XmlDocumentFormat::toText(root);
        const auto quick = quickly(document);
        const auto general = generally(document);
        ASSERT_NE(general, nullptr) << document;
        // Declining is no failure here, because the general parser has just read the same
        // document.
        if (quick == nullptr)
            continue;
        ++takenQuickly;
        ASSERT_TRUE(quick->isEquivalentTo(general.get(), false)) << document;
    }
    // Without this the loop would also pass for a reader that declines everything; more than half
    // of the 2000 documents must be accepted.
    EXPECT_GT(takenQuickly, 1000) << "the quick path is taken for most of our own documents";
}
