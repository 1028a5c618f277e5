#pragma once

#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace x30417_application
{
/** The language of the loaded string table and the interface font chosen for
    it, decided once at start-up. Message thread only. */
class CurrentLanguageModel : public Singleton<CurrentLanguageModel>, public juce::DeletedAtShutdown
{
public:
    enum Language
    {
        English = 0,
        Japanese = 1
    };

    ~CurrentLanguageModel() override = default;

    /** Japanese exactly when the table's "Common_Language" is "ja". */
    void detectLanguage();

    Language getLanguage() const noexcept { return language; }
    const juce::String& getFontName() const noexcept { return fontName; }
    void setFontName(const juce::String& name) { fontName = name; }

private:
    friend class Singleton<CurrentLanguageModel>;
    CurrentLanguageModel() = default;

    Language language = English;
    juce::String fontName;
};

/** Makes the Japanese translation of the framework's own texts (text editor
    menus, file browser, standard buttons) current for the whole application. */
void installJapaneseFrameworkTranslation();
} // namespace x30417_application
