#include "platform/CZTRResource.h"

#include "resources/Strings.h"

#include <cstdlib>

namespace
{
std::unique_ptr<juce::XmlElement> parseTable(const void* utf8Xml, size_t size)
{
    if (size == 0)
        return nullptr;
    const auto text = juce::String::fromUTF8(static_cast<const char*>(utf8Xml), static_cast<int>(size));
    return juce::XmlDocument(text).getDocumentElement();
}

const juce::XmlElement* findEntry(const juce::XmlElement* table, const juce::String& key)
{
    if (table != nullptr)
        for (const auto* entry : table->getChildIterator())
            if (entry->getTagName() == key)
                return entry;
    return nullptr;
}
} // namespace

CZTRResource::CZTRResource() { loadTable(tableForEnvironment()); }

juce::String CZTRResource::getString(const juce::String& key) const
{
    const auto* entry = findEntry(table.get(), key);
    if (entry == nullptr)
        entry = findEntry(extensionTable.get(), key);
    return entry != nullptr ? entry->getStringAttribute("Text") : juce::String();
}

void CZTRResource::loadTable(const void* utf8Xml, size_t size) { table = parseTable(utf8Xml, size); }

void CZTRResource::loadTable(Table which)
{
    const bool japanese = which == Table::Japanese;
    if (japanese)
        loadTable(resources::japaneseStrings, resources::japaneseStringsSize);
    else
        loadTable(resources::englishStrings, resources::englishStringsSize);
    extensionTable = japanese ? parseTable(resources::japaneseExtensionStrings, resources::japaneseExtensionStringsSize)
                              : parseTable(resources::englishExtensionStrings, resources::englishExtensionStringsSize);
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
