#pragma once

#include "product/data/ProgramData.h"

#include <juce_core/juce_core.h>

#include <bitset>
#include <vector>

namespace x30417_find
{
/** What a user types to find programs. Every word must match (an empty query
    matches everything). A word matches when the name or the author holds it
    anywhere, ignoring case (Japanese included), or when it equals, ignoring
    case, the text of the VCO1, VCO2, SCALE or REPEAT column as the program
    list shows it; "30 BPM" counts as one word, as does "30BPM". The column
    words are turned into the codes they stand for once, so that matching a
    program reads its bytes and allocates nothing. */
class ProgramQuery
{
public:
    explicit ProgramQuery(const juce::String& text);

    bool isEmpty() const noexcept { return words.empty(); }
    bool matches(const x30417_data::ProgramBinary& binary, const juce::String& author) const;
    bool matches(const x30417_data::ProgramData& program) const
    {
        return matches(program.getBinary(), program.getInformation().getProgrammer());
    }

    /** The name and author parts alone, as the command line asks them:
        each must be held by its own field when given. */
    static bool fieldsMatch(const x30417_data::ProgramBinary& binary, const juce::String& author,
                            const juce::String& nameText, const juce::String& authorText);

    /** Whether the name in the binary holds the text anywhere, ignoring case:
        read from the bytes themselves (a name is ASCII), with no copy. */
    static bool nameHolds(const x30417_data::ProgramBinary& binary, const juce::String& text);

private:
    struct Word
    {
        juce::String text;
        std::bitset<256> vco1, vco2, scale, tempo; // the codes whose column text the word is
        bool off = false;                          // "OFF", the REPEAT column of a program without repeat
    };
    std::vector<Word> words;
};
} // namespace x30417_find
