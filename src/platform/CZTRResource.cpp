/*
 * Parses the XML string tables into trees and answers key lookups from them. The constructor picks
 * a language and loads both trees, so getString reads whatever the last load left in place. A null
 * tree counts as an empty table.
 */
#include "platform/CZTRResource.h"

namespace
{
std::unique_ptr<juce::XmlElement> parseTable(const void* utf8Xml, size_t size)
{
    // A table the program does not hold has size 0 and null data, so this also keeps the null
    // pointer away from fromUTF8.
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
    // The entry decides, not its text: a main entry with an empty text still hides an extension
    // entry of the same key.
    if (entry == nullptr)
        entry = findEntry(extensionTable.get(), key);
    return entry != nullptr ? entry->getStringAttribute("Text") : juce::String();
}

void CZTRResource::loadTable(const void* utf8Xml, size_t size) { table = parseTable(utf8Xml, size); }

void CZTRResource::loadTable(Table which)
{
    const auto mainBytes = CZTRStringTables::mainTable(which);
    loadTable(mainBytes.data, mainBytes.size);
    const auto extension = CZTRStringTables::extensionTable(which);
    extensionTable = parseTable(extension.data, extension.size);
}

CZTRResource::Table CZTRResource::tableForEnvironment() { return CZTRStringTables::userInterfaceLanguage(); }

juce::String getLocalizedString(const juce::String& key) { return CZTRResource::getInstance()->getString(key); }
