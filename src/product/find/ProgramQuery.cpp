#include "product/find/ProgramQuery.h"

namespace x30417_find
{
namespace
{
juce::String withoutSpaces(const juce::String& text) { return text.removeCharacters(" "); }

/** A program whose one byte is `code`, to read the column texts from. */
x30417_data::ProgramData withByte(int offset, int code)
{
    x30417_data::ProgramData program;
    juce::MemoryBlock binary(program.getBinary().data(), program.getBinary().size());
    binary[static_cast<size_t>(offset)] = static_cast<char>(code);
    program.setBinary(binary);
    return program;
}

int tempoIndexOf(const x30417_data::ProgramData& program)
{
    const auto& binary = program.getBinary();
    const auto offset = static_cast<size_t>(x30417_data::ProgramData::tempoOffset);
    const auto tempoWord = static_cast<unsigned>(binary[offset] | (binary[offset + 1] << 8));
    return static_cast<int>((tempoWord >> 6) & 0xFFu);
}
} // namespace

ProgramQuery::ProgramQuery(const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens(text, juce::String(" \t\r\n") + juce::String::charToString(0x3000), {});
    tokens.removeEmptyStrings();
    for (int i = 0; i < tokens.size(); ++i)
    {
        Word word;
        word.text = tokens[i];
        // "30 BPM" is the REPEAT column's one text.
        if (i + 1 < tokens.size() && tokens[i].containsOnly("0123456789") && tokens[i + 1].equalsIgnoreCase("bpm"))
            word.text += tokens[++i];
        for (int code = 0; code < 256; ++code)
        {
            using x30417_data::ProgramData;
            word.vco1[static_cast<size_t>(code)] =
                withByte(ProgramData::vco1Offset, code).getVco1Text().equalsIgnoreCase(word.text);
            word.vco2[static_cast<size_t>(code)] =
                withByte(ProgramData::vco2Offset, code).getVco2Text().equalsIgnoreCase(word.text);
            word.scale[static_cast<size_t>(code)] =
                juce::String(withByte(ProgramData::scaleOffset, code).getScale()) == word.text;
            word.tempo[static_cast<size_t>(code)] =
                (juce::String(x30417_data::repeatTempoTable[static_cast<size_t>(code)]) + "BPM")
                    .equalsIgnoreCase(withoutSpaces(word.text));
        }
        word.off = word.text.equalsIgnoreCase("OFF");
        words.push_back(std::move(word));
    }
}

bool ProgramQuery::matches(const x30417_data::ProgramData& program, const juce::String& name) const
{
    using x30417_data::ProgramData;
    const auto& binary = program.getBinary();
    const auto& author = program.getInformation().getProgrammer();
    const bool repeats = binary[static_cast<size_t>(ProgramData::repeatOffset)] != 0;
    for (const auto& word : words)
    {
        const bool matched = name.containsIgnoreCase(word.text) || author.containsIgnoreCase(word.text) ||
                             word.vco1[binary[static_cast<size_t>(ProgramData::vco1Offset)]] ||
                             word.vco2[binary[static_cast<size_t>(ProgramData::vco2Offset)]] ||
                             word.scale[binary[static_cast<size_t>(ProgramData::scaleOffset)]] ||
                             (repeats ? word.tempo[static_cast<size_t>(tempoIndexOf(program))] : word.off);
        if (! matched)
            return false;
    }
    return true;
}

bool ProgramQuery::fieldsMatch(const x30417_data::ProgramData& program, const juce::String& name,
                               const juce::String& author)
{
    return (name.isEmpty() || program.getName().containsIgnoreCase(name)) &&
           (author.isEmpty() || program.getInformation().getProgrammer().containsIgnoreCase(author));
}
} // namespace x30417_find
