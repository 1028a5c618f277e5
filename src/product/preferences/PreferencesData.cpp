/*
 * Keeps the preferences as an XML tree in memory, with one child element per key and its text in a
 * Value attribute. The tree is loaded on construction and written back on destruction; the setters
 * change memory only. Typed getters and setters all pass through findValue and setValue, and the
 * defaults fill in keys that have no element yet.
 */
#include "product/preferences/PreferencesData.h"

#include "file/FileOperations.h"
#include "file/XmlDocumentFormat.h"
#include "platform/CZTRUserFolders.h"
#include "product/data/InformationXml.h"

namespace x30417_preferences
{
namespace
{
const juce::Identifier valueAttribute("Value");
} // namespace

PreferencesData::PreferencesData() { load(); }

// In this class only the destructor calls save(), so changes are lost if the object is never
// destroyed and nobody else saves.
PreferencesData::~PreferencesData() { save(); }

juce::File PreferencesData::getApplicationFolder()
{
    const auto folder =
        CZTRUserFolders::applicationData().getChildFile("VAKRA").getChildFile("VAKRA Pellix T9 Librarian");
    // Checked on each call, so callers can rely on the folder having been created if that was
    // possible.
    if (! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

juce::File PreferencesData::getPreferencesFile() { return getApplicationFolder().getChildFile("PreferencesData.xml"); }

bool PreferencesData::load()
{
    juce::MemoryBlock bytes;
    const auto file = getPreferencesFile();
    if (file.existsAsFile() && file.loadFileAsData(bytes))
        document = file::XmlDocumentFormat::parse(bytes);
    // A missing or unreadable file on first load, or one that does not parse, leads to an empty
    // root. After this the document is never null, which findValue, setValue and save rely on.
    if (document == nullptr)
        document = std::make_unique<juce::XmlElement>("PreferencesData");
    return true;
}

bool PreferencesData::save()
{
    return file::writeFileReplacingSafely(getPreferencesFile(), file::XmlDocumentFormat::toBytes(*document)) == 0;
}

std::optional<juce::String> PreferencesData::findValue(const juce::String& key) const
{
    const auto* child = document->getChildByName(key);
    // An element without a Value attribute counts as missing, so the caller's default applies.
    if (child == nullptr || ! child->hasAttribute(valueAttribute.toString()))
        return std::nullopt;
    return child->getStringAttribute(valueAttribute);
}

void PreferencesData::setValue(const juce::String& key, const juce::String& value)
{
    auto* child = document->getChildByName(key);
    if (child == nullptr)
        child = document->createNewChildElement(key);
    child->setAttribute(valueAttribute, value);
}

void PreferencesData::setDefault(const juce::String& key, const juce::String& value)
{
    // Tests for the element, not its value, so anything the user saved earlier survives.
    if (document->getChildByName(key) == nullptr)
        setValue(key, value);
}

void PreferencesData::setDefaultBool(const juce::String& key, bool value) { setDefault(key, value ? "1" : "0"); }
void PreferencesData::setDefaultInt(const juce::String& key, int value) { setDefault(key, juce::String(value)); }
void PreferencesData::setDefaultString(const juce::String& key, const juce::String& value) { setDefault(key, value); }

bool PreferencesData::getBool(const juce::String& key, bool defaultValue) const
{
    const auto value = findValue(key);
    if (! value)
        return defaultValue;
    // Only the first character after leading spaces decides: "1", "true" and "Yes" are on, while
    // "0" and "on" are off. The default is not used once a value exists.
    const auto first = value->trimStart()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

int PreferencesData::getInt(const juce::String& key, int defaultValue) const
{
    const auto value = findValue(key);
    return value ? x30417_data::parseIntegerLikeAtoi(*value) : defaultValue;
}

juce::String PreferencesData::getString(const juce::String& key, const juce::String& defaultValue) const
{
    return findValue(key).value_or(defaultValue);
}

void PreferencesData::setBool(const juce::String& key, bool value) { setValue(key, value ? "1" : "0"); }
void PreferencesData::setInt(const juce::String& key, int value) { setValue(key, juce::String(value)); }
void PreferencesData::setString(const juce::String& key, const juce::String& value) { setValue(key, value); }

void registerPreferenceDefaults()
{
    auto& preferences = *PreferencesData::getInstance();
    // These defaults are saved along with everything else, so changing one here reaches only users
    // whose file lacks that key. A stored ProgramListHeight of 25 stays 25.
    preferences.setDefaultBool("MidiPortAutoScan", true);
    preferences.setDefaultBool("AutoReceive", true);
    preferences.setDefaultBool("WarnBeforeWriting", true);
    preferences.setDefaultString("MidiInPort", {});
    preferences.setDefaultString("MidiOutPort", {});
    preferences.setDefaultString("LastSavedFolder", {});
    // Shown on a first run: no command opens the window, so a default of
    // "closed" would hide it for good.
    preferences.setDefaultBool("ShowPresetWindow", true);
    preferences.setDefaultBool("ShowJIGWindow", false);
    preferences.setDefaultInt("ProgramListHeight", 25);
}
} // namespace x30417_preferences
