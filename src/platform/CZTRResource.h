#pragma once

#include "data/Singleton.h"
#include "platform/CZTRStringTables.h"

#include <juce_events/juce_events.h>

#include <memory>

/** The localised string table: an XML document ("Strings", one child per key
    carrying its text in the attribute "Text") that the program carries (see
    CZTRStringTables for where on each system). The Japanese table is loaded
    when the user's interface language is Japanese, the English one otherwise.
    A second, smaller table of the same form and language holds the texts of
    the commands beyond the basic librarian; a key is looked up in the main
    table first. Loaded on first use; message thread only. */
class CZTRResource : public Singleton<CZTRResource>, public juce::DeletedAtShutdown
{
public:
    using Table = CZTRStringTables::Language;

    ~CZTRResource() override = default;

    /** The text of the first entry named exactly like the key; empty when the
        key is missing or no table is loaded. */
    juce::String getString(const juce::String& key) const;

    /** Replaces the main table with an XML document (an empty or broken one
        leaves no main table); the extension table stays. */
    void loadTable(const void* utf8Xml, size_t size);
    /** Loads both tables of a language. */
    void loadTable(Table table);

    /** The table the user's interface language asks for: on Linux Japanese when
        the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set begins
        with "ja", on Windows when the user's interface language is Japanese. */
    static Table tableForEnvironment();

private:
    friend class Singleton<CZTRResource>;
    CZTRResource();

    std::unique_ptr<juce::XmlElement> table;
    std::unique_ptr<juce::XmlElement> extensionTable;
};

/** The localised text of a key (empty when there is none). */
juce::String getLocalizedString(const juce::String& key);
