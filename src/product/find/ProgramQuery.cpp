#include "product/find/ProgramQuery.h"

#include <cstring>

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

bool ProgramQuery::nameHolds(const x30417_data::ProgramBinary& binary, const juce::String& text)
{
    using x30417_data::ProgramData;
    const auto* name = binary.data() + ProgramData::nameOffset;
    // The name ends at a zero byte or at one of 0x80 or above, as the list reads it.
    int length = 0;
    while (length < ProgramData::nameLength && name[length] != 0 && name[length] < 0x80)
        ++length;
    const auto wanted = text.toRawUTF8();
    const auto wantedLength = static_cast<int>(std::strlen(wanted));
    if (wantedLength == 0)
        return true;
    for (int start = 0; start + wantedLength <= length; ++start)
    {
        int i = 0;
        while (i < wantedLength &&
               juce::CharacterFunctions::toLowerCase(static_cast<juce::juce_wchar>(name[start + i])) ==
                   juce::CharacterFunctions::toLowerCase(
                       static_cast<juce::juce_wchar>(static_cast<unsigned char>(wanted[i]))))
            ++i;
        if (i == wantedLength)
            return true;
    }
    return false;
}

bool ProgramQuery::matches(const x30417_data::ProgramBinary& binary, const juce::String& author) const
{
    using x30417_data::ProgramData;
    const bool repeats = binary[static_cast<size_t>(ProgramData::repeatOffset)] != 0;
    const auto offset = static_cast<size_t>(ProgramData::tempoOffset);
    const auto tempoIndex = ((static_cast<unsigned>(binary[offset] | (binary[offset + 1] << 8))) >> 6) & 0xFFu;
    for (const auto& word : words)
    {
        const bool matched = nameHolds(binary, word.text) || author.containsIgnoreCase(word.text) ||
                             word.vco1[binary[static_cast<size_t>(ProgramData::vco1Offset)]] ||
                             word.vco2[binary[static_cast<size_t>(ProgramData::vco2Offset)]] ||
                             word.scale[binary[static_cast<size_t>(ProgramData::scaleOffset)]] ||
                             (repeats ? word.tempo[tempoIndex] : word.off);
        if (! matched)
            return false;
    }
    return true;
}

bool ProgramQuery::fieldsMatch(const x30417_data::ProgramBinary& binary, const juce::String& author,
                               const juce::String& nameText, const juce::String& authorText)
{
    return (nameText.isEmpty() || nameHolds(binary, nameText)) &&
           (authorText.isEmpty() || author.containsIgnoreCase(authorText));
}
} // namespace x30417_find
