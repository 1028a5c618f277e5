/*
 * Matches programs against search words typed by the user. The constructor splits the text and
 * compares each word with the column texts of all 256 byte values, storing the answers as flags.
 * matches() then needs only table lookups for the columns and searches text just for name and
 * author. fieldsMatch() is a separate path that uses no words and tests two given texts.
 */
#include "product/find/ProgramQuery.h"

#include <array>
#include <cstring>

namespace x30417_find
{
namespace
{
juce::String withoutSpaces(const juce::String& text) { return text.removeCharacters(" "); }

/** What the VCO1, VCO2, SCALE and REPEAT columns show for each byte value
    (REPEAT by tempo index, without its space), made once. */
struct ColumnTexts
{
    std::array<juce::String, 256> vco1, vco2, scale, tempo;

    ColumnTexts()
    {
        using x30417_data::ProgramData;
        for (size_t code = 0; code < 256; ++code)
        {
            // Puts the value into one byte of a default program and lets ProgramData word it, so
            // the search compares with the text ProgramData itself gives.
            const auto with = [code](int offset)
            {
                ProgramData program;
                juce::MemoryBlock binary(program.getBinary().data(), program.getBinary().size());
                binary[static_cast<size_t>(offset)] = static_cast<char>(code);
                program.setBinary(binary);
                return program;
            };
            vco1[code] = with(ProgramData::vco1Offset).getVco1Text();
            vco2[code] = with(ProgramData::vco2Offset).getVco2Text();
            scale[code] = juce::String(with(ProgramData::scaleOffset).getScale());
            tempo[code] = juce::String(x30417_data::repeatTempoTable[code]) + "BPM";
        }
    }
};

const ColumnTexts& columnTexts()
{
    // Built at the first call, at the cost of 768 temporary programs, and then shared by all
    // queries; C++ makes this initialization safe between threads.
    static const ColumnTexts texts;
    return texts;
}
} // namespace

ProgramQuery::ProgramQuery(const juce::String& text)
{
    juce::StringArray tokens;
    // The ideographic space, U+3000, separates words too. No quote characters are given, so quotes
    // do not hold words together.
    tokens.addTokens(text, juce::String(" \t\r\n") + juce::String::charToString(0x3000), {});
    tokens.removeEmptyStrings();
    for (int i = 0; i < tokens.size(); ++i)
    {
        Word word;
        word.text = tokens[i];
        // "30 BPM" is the REPEAT column's one text.
        if (i + 1 < tokens.size() && tokens[i].containsOnly("0123456789") && tokens[i + 1].equalsIgnoreCase("bpm"))
            word.text += tokens[++i];
        const auto& texts = columnTexts();
        // Column texts must equal the whole word, while name and author need only contain it.
        // Several values may show the same text, so each gets its own flag.
        for (size_t code = 0; code < 256; ++code)
        {
            word.vco1[code] = texts.vco1[code].equalsIgnoreCase(word.text);
            word.vco2[code] = texts.vco2[code].equalsIgnoreCase(word.text);
            word.scale[code] = texts.scale[code] == word.text;
            word.tempo[code] = texts.tempo[code].equalsIgnoreCase(withoutSpaces(word.text));
        }
        word.off = word.text.equalsIgnoreCase("OFF");
        words.push_back(std::move(word));
    }
}

// Searches the raw name bytes without making a string per program. An empty text is held by any
// name.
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
    // A name of 5 bytes and a word of 3 give starts 0 to 2; a word longer than the name gives
    // none. Name bytes here are below 0x80, so a word with non-ASCII letters finds no match in a
    // name.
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
    // The two bytes form a little-endian word whose bits 6 to 13 are the tempo index: 0x40 and
    // 0x01 give 0x0140, and shifted by 6 that is 5.
    const auto tempoIndex = ((static_cast<unsigned>(binary[offset] | (binary[offset + 1] << 8))) >> 6) & 0xFFu;
    for (const auto& word : words)
    {
        // Each word may match in a different place, but one without a match rejects the program; a
        // query without words accepts all. With repeat off, only "OFF" matches that column and the
        // stored tempo is ignored.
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
    // An empty text sets no condition. The texts are not split, so "Big Lead" must occur with its
    // space.
    return (nameText.isEmpty() || nameHolds(binary, nameText)) &&
           (authorText.isEmpty() || author.containsIgnoreCase(authorText));
}
} // namespace x30417_find
