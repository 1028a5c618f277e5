#include "file/CanonicalXmlReader.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace file
{
namespace
{
constexpr char declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";
constexpr int maxDepth = 32;

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameCharacter(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':'; }

/** A cursor over the document; every read either advances past what it
    accepted or reports that the text leaves the canonical form. */
class Cursor
{
public:
    Cursor(const char* text, size_t length) : position(text), end(text + length) {}

    bool atEnd() const { return position == end; }

    bool skip(const char* expected, size_t length)
    {
        if (static_cast<size_t>(end - position) < length || std::memcmp(position, expected, length) != 0)
            return false;
        position += length;
        return true;
    }
    bool skip(char expected)
    {
        if (position == end || *position != expected)
            return false;
        ++position;
        return true;
    }
    char peek(size_t ahead = 0) const { return static_cast<size_t>(end - position) > ahead ? position[ahead] : '\0'; }

    bool readName(std::string& name)
    {
        const auto* start = position;
        if (position == end || ! isNameStart(*position))
            return false;
        while (position != end && isNameCharacter(*position))
            ++position;
        name.assign(start, position);
        return true;
    }

    /** A line break and the spaces that indent the next line. */
    bool skipLineBreak()
    {
        if (! skip("\r\n", 2))
            return false;
        while (position != end && *position == ' ')
            ++position;
        return true;
    }

    /** Text up to `stop` ('<' in content, '"' in an attribute value), its
        references decoded. Fails on anything but printable ASCII and the
        references the general parser reads the same way. */
    bool readText(char stop, juce::String& result, bool& hasVisibleCharacter)
    {
        std::string utf8;
        while (position != end && *position != stop)
        {
            const auto c = *position;
            if (c == '&')
            {
                juce::juce_wchar character = 0;
                if (! readReference(character))
                    return false;
                char encoded[4];
                const auto size = juce::CharPointer_UTF8::getBytesRequiredFor(character);
                juce::CharPointer_UTF8(encoded).write(character);
                utf8.append(encoded, size);
                hasVisibleCharacter = hasVisibleCharacter || (character > 0x20 && character < 0x7F);
                continue;
            }
            if (c < 0x20 || c > 0x7E || c == '<' || c == '"')
                return false;
            utf8 += c;
            hasVisibleCharacter = hasVisibleCharacter || c != ' ';
            ++position;
        }
        result = juce::String::fromUTF8(utf8.data(), static_cast<int>(utf8.size()));
        return true;
    }

private:
    bool readReference(juce::juce_wchar& character)
    {
        static constexpr struct
        {
            const char* text;
            juce::juce_wchar character;
        } entities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& entity : entities)
            if (skip(entity.text, std::strlen(entity.text)))
            {
                character = entity.character;
                return true;
            }

        if (! skip("&#", 2))
            return false;
        const bool hex = skip('x');
        std::uint32_t code = 0;
        int digits = 0;
        for (; position != end && *position != ';'; ++position, ++digits)
        {
            const auto value = juce::CharacterFunctions::getHexDigitValue(static_cast<juce::juce_wchar>(*position));
            if (value < 0 || (! hex && value > 9) || digits >= 7)
                return false;
            code = code * (hex ? 16u : 10u) + static_cast<std::uint32_t>(value);
        }
        if (! skip(';') || digits == 0 || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        character = static_cast<juce::juce_wchar>(code);
        return true;
    }

    const char* position;
    const char* end;
};

/** Tag and attribute names as identifiers, looked up in the framework's
    string pool once per thread rather than once per element: the same few
    names come back thousands of times in a file. */
const juce::Identifier& identifierFor(const std::string& name)
{
    thread_local std::vector<std::pair<std::string, juce::Identifier>> known;
    for (const auto& [text, identifier] : known)
        if (text == name)
            return identifier;
    if (known.size() >= 64)
        known.erase(known.begin()); // a document of many names: keep the cache small
    known.emplace_back(name, juce::Identifier(name.c_str()));
    return known.back().second;
}

std::unique_ptr<juce::XmlElement> readElement(Cursor& cursor, int depth)
{
    std::string name;
    if (depth > maxDepth || ! cursor.skip('<') || ! cursor.readName(name))
        return nullptr;
    auto element = std::make_unique<juce::XmlElement>(identifierFor(name));

    // Attributes: one space before each, or a line break where a long list wraps.
    for (;;)
    {
        if (! cursor.skip(' ') && ! (cursor.peek() == '\r' && cursor.skipLineBreak()))
            break;
        std::string attribute;
        juce::String value;
        bool visible = false;
        if (! cursor.readName(attribute) || ! cursor.skip("=\"", 2) || ! cursor.readText('"', value, visible) ||
            ! cursor.skip('"') || element->hasAttribute(attribute.c_str()))
            return nullptr;
        element->setAttribute(identifierFor(attribute), value);
    }

    if (cursor.skip("/>", 2))
        return element;
    if (! cursor.skip('>'))
        return nullptr;

    if (cursor.peek() == '\r')
    {
        // Child elements, each on a line of its own.
        while (cursor.skipLineBreak())
        {
            if (cursor.peek() == '<' && cursor.peek(1) == '/')
                break;
            auto child = readElement(cursor, depth + 1);
            if (child == nullptr)
                return nullptr;
            element->addChildElement(child.release());
        }
    }
    else if (cursor.peek() != '<')
    {
        // One line of text; text that is only white space is left to the
        // general parser, which drops it by rules of its own.
        juce::String text;
        bool visible = false;
        if (! cursor.readText('<', text, visible) || ! visible)
            return nullptr;
        element->addTextElement(text);
    }

    std::string closing;
    if (! cursor.skip("</", 2) || ! cursor.readName(closing) || closing != name || ! cursor.skip('>'))
        return nullptr;
    return element;
}
} // namespace

std::unique_ptr<juce::XmlElement> CanonicalXmlReader::read(const char* text, size_t length)
{
    Cursor cursor(text, length);
    if (! cursor.skip(declaration, sizeof(declaration) - 1))
        return nullptr;
    auto element = readElement(cursor, 0);
    if (element == nullptr || ! cursor.skip("\r\n", 2) || ! cursor.atEnd())
        return nullptr;
    return element;
}

bool CanonicalXmlReader::readTextFields(const char* text, size_t length, TextFields& result)
{
    Cursor cursor(text, length);
    result.fields.clear();
    if (! cursor.skip(declaration, sizeof(declaration) - 1) || ! cursor.skip('<') ||
        ! cursor.readName(result.tagName) || ! cursor.skip('>'))
        return false;

    while (cursor.skipLineBreak())
    {
        if (cursor.peek() == '<' && cursor.peek(1) == '/')
            break;
        std::string name;
        juce::String value;
        if (! cursor.skip('<') || ! cursor.readName(name))
            return false;
        if (! cursor.skip("/>", 2))
        {
            bool visible = false;
            if (! cursor.skip('>') || (cursor.peek() != '<' && (! cursor.readText('<', value, visible) || ! visible)))
                return false;
            std::string closing;
            if (! cursor.skip("</", 2) || ! cursor.readName(closing) || closing != name || ! cursor.skip('>'))
                return false;
        }
        result.fields.emplace_back(std::move(name), std::move(value));
    }

    std::string closing;
    return cursor.skip("</", 2) && cursor.readName(closing) && closing == result.tagName && cursor.skip(">\r\n", 3) &&
           cursor.atEnd();
}
} // namespace file
