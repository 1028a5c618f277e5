#include "platform/CZTRResource.h"

#include "resources/Strings.h"

#include <cstdlib>

CZTRResource::CZTRResource() { loadTable(tableForEnvironment()); }

juce::String CZTRResource::getString(const juce::String& key) const
{
    if (table == nullptr)
        return {};
    for (const auto* entry : table->getChildIterator())
        if (entry->getTagName() == key)
            return entry->getStringAttribute("Text");
    return {};
}

void CZTRResource::loadTable(const void* utf8Xml, size_t size)
{
    table.reset();
    if (size == 0)
        return;
    const auto text = juce::String::fromUTF8(static_cast<const char*>(utf8Xml), static_cast<int>(size));
    table = juce::XmlDocument(text).getDocumentElement();
}

void CZTRResource::loadTable(Table which)
{
    if (which == Table::Japanese)
        loadTable(resources::japaneseStrings, resources::japaneseStringsSize);
    else
        loadTable(resources::englishStrings, resources::englishStringsSize);
}

CZTRResource::Table CZTRResource::tableForEnvironment()
{
    for (const auto* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const auto* value = std::getenv(variable);
        if (value != nullptr && *value != 0)
            return juce::String(value).startsWith("ja") ? Table::Japanese : Table::English;
    }
    return Table::English;
}

juce::String getLocalizedString(const juce::String& key) { return CZTRResource::getInstance()->getString(key); }
