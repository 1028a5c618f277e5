#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace file
{
/** A quick reader for documents in exactly the text form our writer produces
    (see XmlDocumentFormat): the declaration and an empty line, then elements
    that hold either one line of text or child elements on lines of their own,
    indented with spaces, with plain printable ASCII, the five predefined
    entities and character references.

    Files hold hundreds of such small documents, and the general parser spends
    most of a file's read time on them. Anything outside this form (comments,
    mixed content, raw control or non-ASCII characters, text that is only
    white space, a close tag that does not match) makes `read` return nullptr
    and the caller falls back to the general parser, so a document read here
    gives the same tree the general parser gives. */
class CanonicalXmlReader
{
public:
    /** The document element, or nullptr when the text is not in the form above. */
    static std::unique_ptr<juce::XmlElement> read(const char* text, size_t length);

    /** A document element without attributes whose children each hold one
        line of text or nothing (as the information documents are). */
    struct TextFields
    {
        std::string tagName;
        std::vector<std::pair<std::string, juce::String>> fields; // child name and its text, in order
    };

    /** Reads such a document without building a tree: false when the text is
        not in the form above or not of this shape. */
    static bool readTextFields(const char* text, size_t length, TextFields& result);
};
} // namespace file
