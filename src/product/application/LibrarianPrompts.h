#pragma once

#include "application/Prompts.h"
#include "product/data/PresetInformation.h"
#include "product/data/ProgramComparison.h"

namespace x30417_application
{
/** The questions of the librarian: the common ones and the dialogs of its own. */
class LibrarianPrompts : public application::Prompts
{
public:
    /** The preset information editor under `title`; the information entered
        when the user pressed OK, nothing when the editor was cancelled,
        closed or not shown. */
    virtual std::optional<x30417_data::PresetInformation> editPresetInformation(const juce::String& title) = 0;

    /** The warning before data on the instrument is overwritten (the dialog
        itself stores "Do not confirm this next time"). True when the user
        chose OK; false for Cancel or not shown. */
    virtual bool confirmWriting() = 0;

    /** The backups to open from, newest first, under `title`: the one the user
        opened; nothing when cancelled, closed or not shown. The newest is
        offered first. An empty list shows why there is no backup. */
    virtual std::optional<juce::File> chooseBackup(const juce::String& title,
                                                   const juce::Array<juce::File>& newestFirst) = 0;

    /** The preferences editor; true when the user confirmed it with OK (the
        editor has then stored the settings in the preferences). */
    virtual bool editPreferences() = 0;
    /** The About box; false when it was not shown. */
    virtual bool showAbout() = 0;

    /** What the user chose in the comparison of the library with the instrument. */
    enum class ComparisonChoice
    {
        close, ///< also when the dialog was closed or not shown
        sendChanged,
        takeFromInstrument
    };
    /** The 14 slots of the library (left) beside the instrument's (right),
        equal ones dimmed, with Send Changed, Take from Instrument and Close. */
    virtual ComparisonChoice showComparison(const std::vector<x30417_data::SlotComparison>& comparison) = 0;
};

/** The installed prompts. Without an installation nothing is shown and every
    question counts as not shown. */
LibrarianPrompts& getPrompts();

/** Installs the prompts the librarian asks through (nullptr: none). The caller
    keeps them alive while installed. Use ScopedServiceInstallation. */
void installPrompts(LibrarianPrompts* prompts) noexcept;
/** The installed prompts, or nullptr. */
LibrarianPrompts* getInstalledPrompts() noexcept;
} // namespace x30417_application
