#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace file
{
/** The one text form of every XML document the librarian writes:

    - the declaration <?xml version="1.0" encoding="UTF-8"?>, then an empty line;
    - CR LF line ends, two spaces of indentation per level;
    - an element holding text on one line (an empty text still gives a start and
      an end tag), an element without any child as an empty-element tag;
    - attributes after 60 characters of attributes continue on a new line,
      aligned after the tag name;
    - & < > " as entities, every other character outside plain printable ASCII
      (control characters and line breaks, ^, ` and all non-ASCII characters) as
      a decimal character reference, so that the document is plain ASCII;
    - a final CR LF.

    Other programs and older files depend on these exact bytes. */
class XmlDocumentFormat
{
public:
    static std::string toText(const juce::XmlElement& documentElement);
    static juce::MemoryBlock toBytes(const juce::XmlElement& documentElement);

    /** Parses UTF-8 text (up to its first zero byte); nullptr when it is not
        valid UTF-8 or not a well-formed document. Whitespace-only text is dropped. */
    static std::unique_ptr<juce::XmlElement> parse(const juce::MemoryBlock& utf8Bytes);
    static std::unique_ptr<juce::XmlElement> parse(const juce::String& text);
};
} // namespace file
