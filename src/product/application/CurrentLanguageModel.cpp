/*
 * Derives the language from the string table and installs the Japanese framework texts from a
 * built-in resource.
 */
#include "product/application/CurrentLanguageModel.h"

#include "platform/CZTRResource.h"
#include "resources/Strings.h"

namespace x30417_application
{
void CurrentLanguageModel::detectLanguage()
{
    language = English;
    if (getLocalizedString("Common_Language") == "ja")
        language = Japanese;
}

void installJapaneseFrameworkTranslation()
{
    const auto text = juce::String::fromUTF8(reinterpret_cast<const char*>(resources::japaneseFrameworkTranslation),
                                             static_cast<int>(resources::japaneseFrameworkTranslationSize));
    // The framework takes ownership of the new object; false makes the lookup of keys
    // case-sensitive.
    juce::LocalisedStrings::setCurrentMappings(new juce::LocalisedStrings(text, false));
}
} // namespace x30417_application
