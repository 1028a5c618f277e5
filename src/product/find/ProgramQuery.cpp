#include "product/find/ProgramQuery.h"

namespace x30417_find
{
namespace
{
juce::String fold(const juce::String& text) { return text.toLowerCase(); }

juce::String repeatWord(const juce::String& text) { return fold(text.removeCharacters(" ")); }

bool holds(const juce::String& field, const juce::String& foldedWord) { return fold(field).contains(foldedWord); }
} // namespace

ProgramQuery::ProgramQuery(const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens(text, " \t\r\n\u3000", {});
    tokens.removeEmptyStrings();
    for (int i = 0; i < tokens.size(); ++i)
    {
        // "30 BPM" is the REPEAT column's one text.
        if (i + 1 < tokens.size() && tokens[i].containsOnly("0123456789") && tokens[i + 1].equalsIgnoreCase("bpm"))
        {
            words.add(fold(tokens[i] + tokens[i + 1]));
            ++i;
            continue;
        }
        words.add(fold(tokens[i]));
    }
}

bool ProgramQuery::matches(const x30417_data::ProgramData& program) const
{
    if (words.isEmpty())
        return true;
    const auto name = fold(program.getName());
    const auto author = fold(program.getInformation().getProgrammer());
    const juce::String columns[] = {fold(program.getVco1Text()), fold(program.getVco2Text()),
                                    juce::String(program.getScale()), repeatWord(program.getRepeatText())};
    for (const auto& word : words)
    {
        bool matched = name.contains(word) || author.contains(word);
        for (const auto& column : columns)
            matched = matched || column == word || column == repeatWord(word);
        if (! matched)
            return false;
    }
    return true;
}

bool ProgramQuery::fieldsMatch(const x30417_data::ProgramData& program, const juce::String& name,
                               const juce::String& author)
{
    return (name.isEmpty() || holds(program.getName(), fold(name))) &&
           (author.isEmpty() || holds(program.getInformation().getProgrammer(), fold(author)));
}
} // namespace x30417_find
