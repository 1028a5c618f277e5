#include "file/XmlDocumentFormat.h"

#include "file/CanonicalXmlReader.h"
#include "platform/Utf8Text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace file
{
namespace
{
constexpr const char* newLine = "\r\n";

/** True when "<?" appears anywhere but as the declaration at the start. JUCE's
    parser loops for ever on a processing instruction followed by text inside
    an element; our documents never hold one past the declaration. */
bool hasInstructionAfterDeclaration(const juce::String& text)
{
    auto body = text.trimStart();
    if (body.startsWith("<?"))
    {
        const auto end = body.indexOf("?>");
        if (end < 0)
            return true;
        body = body.substring(end + 2);
    }
    return body.contains("<?");
}

/** Whether one of the five predefined entities ("amp;" …) follows the '&' at
    `position`, in any case, as JUCE's parser accepts them. */
bool isPredefinedEntityAt(const std::string& utf8, size_t position)
{
    for (const std::string name : {"amp;", "lt;", "gt;", "quot;", "apos;"})
    {
        const auto candidate = utf8.substr(position + 1, name.size());
        if (std::equal(name.begin(), name.end(), candidate.begin(), candidate.end(),
                       [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) ==
                                  std::tolower(static_cast<unsigned char>(b));
                       }))
            return true;
    }
    return false;
}

/** Whether a complete character reference ("&#65;", "&#x41;") that names a
    character starts at `position`. */
bool isCharacterReferenceAt(const std::string& utf8, size_t position)
{
    auto digit = position + 2;
    const bool hex = digit < utf8.size() && (utf8[digit] == 'x' || utf8[digit] == 'X');
    if (hex)
        ++digit;
    std::uint32_t code = 0;
    size_t digits = 0;
    for (; digit < utf8.size() && utf8[digit] != ';'; ++digit, ++digits)
    {
        const auto value = juce::CharacterFunctions::getHexDigitValue(static_cast<juce::juce_wchar>(utf8[digit]));
        if (value < 0 || (! hex && value > 9) || digits >= 8)
            return false;
        code = code * (hex ? 16u : 10u) + static_cast<std::uint32_t>(value);
    }
    return digit < utf8.size() && digits > 0 && code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

/** True unless every '&' starts a reference JUCE's parser handles safely: a
    predefined entity or a complete character reference. The parser steps past
    the end of the text after an unfinished hexadecimal reference, takes any
    number as a character, and parses the name of an unknown entity as XML in
    place, running past its end. Our writer escapes every '&', so our
    documents hold nothing else. */
bool hasUnsafeReference(const juce::String& text)
{
    const auto utf8 = text.toStdString();
    for (auto position = utf8.find('&'); position != std::string::npos; position = utf8.find('&', position + 1))
    {
        const bool safe = utf8.compare(position + 1, 1, "#") == 0 ? isCharacterReferenceAt(utf8, position)
                                                                  : isPredefinedEntityAt(utf8, position);
        if (! safe)
            return true;
    }
    return false;
}

constexpr int attributeWrapLength = 60;

bool isPlainCharacter(juce::juce_wchar c)
{
    return c >= 0x20 && c < 0x7F && c != '"' && c != '&' && c != '<' && c != '>' && c != '^' && c != '`';
}

void appendEscaped(std::string& out, const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (isPlainCharacter(c))
            out += static_cast<char>(c);
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
    }
}

void appendElement(std::string& out, const juce::XmlElement& element, int indent)
{
    const auto tagName = element.getTagName().toStdString();
    out.append(static_cast<size_t>(indent), ' ');
    out += '<';
    out += tagName;

    const auto attributeIndent = static_cast<size_t>(indent) + tagName.size() + 1;
    int lineLength = 0;
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        if (lineLength > attributeWrapLength)
        {
            out += newLine;
            out.append(attributeIndent, ' ');
            lineLength = 0;
        }
        const auto start = out.size();
        out += ' ';
        out += element.getAttributeName(i).toStdString();
        out += "=\"";
        appendEscaped(out, element.getAttributeValue(i));
        out += '"';
        lineLength += static_cast<int>(out.size() - start);
    }

    if (element.getFirstChildElement() == nullptr)
    {
        out += "/>";
        return;
    }

    out += '>';
    bool lastWasText = false;
    for (const auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->isTextElement())
        {
            appendEscaped(out, child->getText());
            lastWasText = true;
        }
        else
        {
            if (! lastWasText)
                out += newLine;
            appendElement(out, *child, lastWasText ? 0 : indent + 2);
            lastWasText = false;
        }
    }

    if (! lastWasText)
    {
        out += newLine;
        out.append(static_cast<size_t>(indent), ' ');
    }
    out += "</";
    out += tagName;
    out += '>';
}
} // namespace

std::string XmlDocumentFormat::toText(const juce::XmlElement& documentElement)
{
    std::string out = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    out += newLine;
    out += newLine;
    appendElement(out, documentElement, 0);
    out += newLine;
    return out;
}

juce::MemoryBlock XmlDocumentFormat::toBytes(const juce::XmlElement& documentElement)
{
    const auto text = toText(documentElement);
    return juce::MemoryBlock(text.data(), text.size());
}

std::unique_ptr<juce::XmlElement> XmlDocumentFormat::parse(const juce::MemoryBlock& utf8Bytes)
{
    if (utf8Bytes.isEmpty())
        return nullptr;
    const auto* bytes = static_cast<const char*>(utf8Bytes.getData());
    const auto* end = static_cast<const char*>(std::memchr(bytes, 0, utf8Bytes.getSize()));
    const auto length = end != nullptr ? static_cast<size_t>(end - bytes) : utf8Bytes.getSize();
    if (auto element = CanonicalXmlReader::read(bytes, length))
        return element; // our own writer's form, read quickly
    // JUCE's parser steps through text as UTF-8 and would run past the end of a
    // malformed sequence, so such text is no document.
    if (length > static_cast<size_t>(std::numeric_limits<int>::max()) || ! text::isWellFormedUtf8(bytes, length))
        return nullptr;
    return parse(juce::String::fromUTF8(bytes, static_cast<int>(length)));
}

std::unique_ptr<juce::XmlElement> XmlDocumentFormat::parse(const juce::String& text)
{
    if (text.isEmpty() || hasInstructionAfterDeclaration(text) || hasUnsafeReference(text))
        return nullptr;
    return juce::XmlDocument(text).getDocumentElement();
}
} // namespace file
