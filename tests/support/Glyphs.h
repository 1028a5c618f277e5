#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace pellix_test
{
/** The outline a face gives a character it lacks (its ".notdef" box, or nothing). */
inline juce::Path outlineOfAMissingCharacter(juce::Typeface& typeface)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions(juce::String::charToString(static_cast<juce::juce_wchar>(0x10fffd)), glyphs, offsets);
    juce::Path outline;
    if (! glyphs.isEmpty() && glyphs[0] != 0)
        typeface.getOutlineForGlyph(glyphs[0], outline);
    return outline;
}

/** Whether the glyph drawn in this font has a shape of its own. (The faces
    here number their glyphs by character, so a lacking character still gets a
    number: its shape is what tells.) */
inline bool hasRealGlyph(const juce::Font& font, int glyph)
{
    auto typeface = font.getTypefacePtr();
    if (glyph == 0 || typeface == nullptr)
        return false;
    juce::Path outline;
    typeface->getOutlineForGlyph(glyph, outline);
    return ! outline.isEmpty() && outline != outlineOfAMissingCharacter(*typeface);
}

/** The characters of a text that have no real glyph in a font, as "U+XXXX". */
inline juce::StringArray charactersWithoutGlyphs(const juce::Font& font, const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    font.getTypefacePtr()->getGlyphPositions(text, glyphs, offsets);
    juce::StringArray missing;
    int index = 0;
    for (auto c = text.getCharPointer(); ! c.isEmpty(); ++c, ++index)
        if (*c != ' ' && (index >= glyphs.size() || ! hasRealGlyph(font, glyphs[index])))
            missing.add("U+" + juce::String::toHexString(static_cast<int>(*c)).toUpperCase());
    return missing;
}
} // namespace pellix_test
