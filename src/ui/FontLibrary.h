#pragma once

#include "data/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <map>

namespace ui
{
/** Every named font of the interface. Unknown names never fail: they give the
    default font and a diagnostic line on standard output. Message thread only. */
class FontLibrary : public Singleton<FontLibrary>, public juce::DeletedAtShutdown
{
public:
    ~FontLibrary() override = default;

    /** A copy of the named font; the default font for an unknown name. */
    juce::Font getFont(const juce::String& name) const;
    /** Adds an entry; a name already present keeps its first font. */
    void addFont(const juce::String& name, const juce::Font& font);
    void setFontHeight(const juce::String& name, float height);
    bool hasFont(const juce::String& name) const { return fonts.count(name) != 0; }

    juce::String defaultFontName{"Arial Unicode MS"};
    /** The face of the bold fonts; empty means defaultFontName. */
    juce::String boldFontName;
    juce::Font defaultFont{defaultFontName, 18.0f, juce::Font::plain};
    std::array<float, 6> standardSizes{12.0f, 14.0f, 16.0f, 18.0f, 20.0f, 22.0f};

private:
    friend class Singleton<FontLibrary>;
    FontLibrary() = default;

    std::map<juce::String, juce::Font> fonts;
};
} // namespace ui
