// The preferences file: loaded at every start, read key by key, completed with
// the defaults and written back at shut-down.

#include "FuzzConfigFolder.h"
#include "FuzzTarget.h"

#include "file/XmlDocumentFormat.h"
#include "product/preferences/PreferencesData.h"

using x30417_preferences::PreferencesData;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::useOwnConfigFolder();
    PreferencesData::getInstance();
    // Registered after the singletons exist, so it runs before JUCE's own
    // records of them are destroyed.
    std::atexit([] { juce::DeletedAtShutdown::deleteAll(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& preferences = *PreferencesData::getInstance();
    if (! PreferencesData::getPreferencesFile().replaceWithData(data, size))
        return 0;
    FUZZ_EXPECT(preferences.load());

    for (const char* key :
         {"MidiPortAutoScan", "AutoReceive", "WarnBeforeWriting", "ShowPresetWindow", "ShowJIGWindow"})
        preferences.getBool(key, false);
    preferences.getInt("ProgramListHeight", 25);
    for (const char* key : {"MidiInPort", "MidiOutPort", "LastSavedFolder"})
        preferences.getString(key, {});
    x30417_preferences::registerPreferenceDefaults();

    // What is saved at shut-down loads again with every setting as it was.
    const auto& document = preferences.getDocument();
    const auto reparsed = file::XmlDocumentFormat::parse(file::XmlDocumentFormat::toBytes(document));
    FUZZ_EXPECT(reparsed != nullptr);
    FUZZ_EXPECT(reparsed->getNumChildElements() == document.getNumChildElements());
    for (int i = 0; i < document.getNumChildElements(); ++i)
    {
        const auto* before = document.getChildElement(i);
        const auto* after = reparsed->getChildElement(i);
        FUZZ_EXPECT(after != nullptr && after->getTagName() == before->getTagName());
        FUZZ_EXPECT(after->getStringAttribute("Value") == before->getStringAttribute("Value"));
    }
    return 0;
}
