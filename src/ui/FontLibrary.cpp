/*
 * Looks fonts up by name in one map; a missing name is reported and never creates an entry.
 */
#include "ui/FontLibrary.h"

#include <cstdio>

namespace ui
{
juce::Font FontLibrary::getFont(const juce::String& name) const
{
    const auto found = fonts.find(name);
    if (found != fonts.end())
        return found->second;
    std::printf("Font not found: %s\n", name.toRawUTF8());
    return defaultFont;
}

void FontLibrary::addFont(const juce::String& name, const juce::Font& font) { fonts.emplace(name, font); }

void FontLibrary::setFontHeight(const juce::String& name, float height)
{
    const auto found = fonts.find(name);
    if (found == fonts.end())
    {
        std::printf("Font not found: %s\n", name.toRawUTF8());
        return;
    }
    // Changes the stored font only; copies already handed out by getFont() keep their height.
    found->second.setHeight(height);
}
} // namespace ui
