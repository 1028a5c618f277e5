#pragma once

#include "data/Singleton.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <optional>

namespace x30417_preferences
{
/** The user's settings, kept as the element tree of "PreferencesData.xml":
    one child per key carrying its value in the attribute "Value". Loaded on
    first use, saved when the preferences dialog is confirmed and at shut-down;
    other changes stay in memory. Message thread only. */
class PreferencesData : public Singleton<PreferencesData>, public juce::DeletedAtShutdown
{
public:
    ~PreferencesData() override;

    /** The folder of the preferences file (and parent of the preset folder):
        <user application data>/VAKRA/VAKRA Pellix T9 Librarian, created when missing. */
    static juce::File getApplicationFolder();
    static juce::File getPreferencesFile();

    /** Reads the file; a missing, empty or broken one gives an empty document. */
    bool load();
    /** Writes the file; false when it could not be written. */
    bool save();

    /** Add the key with the value only when no child of that name exists. */
    void setDefaultBool(const juce::String& key, bool value);
    void setDefaultInt(const juce::String& key, int value);
    void setDefaultString(const juce::String& key, const juce::String& value);

    /** The first child of that name and its "Value", else the default. A bool is
        true when its first non-blank character is 1, t, T, y or Y; an int reads
        as atoi reads. */
    bool getBool(const juce::String& key, bool defaultValue) const;
    int getInt(const juce::String& key, int defaultValue) const;
    juce::String getString(const juce::String& key, const juce::String& defaultValue) const;

    void setBool(const juce::String& key, bool value);
    void setInt(const juce::String& key, int value);
    void setString(const juce::String& key, const juce::String& value);

    const juce::XmlElement& getDocument() const noexcept { return *document; }

private:
    friend class Singleton<PreferencesData>;
    PreferencesData();

    std::optional<juce::String> findValue(const juce::String& key) const;
    void setValue(const juce::String& key, const juce::String& value);
    void setDefault(const juce::String& key, const juce::String& value);

    std::unique_ptr<juce::XmlElement> document;
};

/** Adds the start-up defaults that are missing, in their fixed order:
    MidiPortAutoScan, AutoReceive, WarnBeforeWriting, MidiInPort, MidiOutPort,
    LastSavedFolder, ShowPresetWindow, ShowJIGWindow, ProgramListHeight. */
void registerPreferenceDefaults();
} // namespace x30417_preferences
