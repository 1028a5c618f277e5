#include "product/application/PresetCommands.h"

#include "platform/CZTRResource.h"
#include "product/application/LibrarianPrompts.h"
#include "product/data/CurrentProgramData.h"
#include "product/data/DataCenter.h"
#include "product/file/PresetFileManager.h"

namespace x30417_application
{
namespace
{
/** What the last reload could not read and nobody has been told yet. */
juce::StringArray untoldUnreadablePresets;
int holdsOnTelling = 0;
} // namespace

void installFactoryPresetsIfNoneInstalled(const juce::MemoryBlock& factoryPresetFile)
{
    auto& manager = *x30417_file::PresetFileManager::getInstance();
    if (manager.getNumPresets() == 0)
        manager.installPresetData(factoryPresetFile);
}

juce::StringArray reloadPresets()
{
    auto unreadable = x30417_file::PresetFileManager::getInstance()->loadInstalledPresets(
        x30417_data::DataCenter::getInstance()->getPresetLibrary());
    x30417_data::CurrentProgramData::getInstance()->refreshIfLibrarySlot();
    untoldUnreadablePresets = unreadable;
    return unreadable;
}

void tellUnreadablePresets()
{
    if (holdsOnTelling > 0 || untoldUnreadablePresets.isEmpty())
        return;
    // The alert shows three lines: a few names, then how many more.
    constexpr int namesShown = 3;
    juce::StringArray quoted;
    for (int i = 0; i < juce::jmin(namesShown, untoldUnreadablePresets.size()); ++i)
        quoted.add("\"" + untoldUnreadablePresets[i] + "\"");
    if (untoldUnreadablePresets.size() > namesShown)
        quoted.add(getLocalizedString("PresetsUnreadableMore")
                       .replace("%1", juce::String(untoldUnreadablePresets.size() - namesShown)));
    // Kept when another dialog refused the alert: the next chance tells them.
    if (getPrompts().showMessage(getLocalizedString("CommonErrorDialogTitle"),
                                 getLocalizedString("PresetsUnreadable").replace("%1", quoted.joinIntoString(", "))))
        untoldUnreadablePresets.clear();
}

UnreadablePresetsHeldBack::UnreadablePresetsHeldBack() { ++holdsOnTelling; }

UnreadablePresetsHeldBack::~UnreadablePresetsHeldBack() { --holdsOnTelling; }
} // namespace x30417_application
