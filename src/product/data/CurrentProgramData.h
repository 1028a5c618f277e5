#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"
#include "product/data/ProgramData.h"

#include <juce_events/juce_events.h>

namespace x30417_data
{
class CurrentProgramSender;

class CurrentProgramDataObserver
{
public:
    virtual ~CurrentProgramDataObserver() = default;
    virtual void currentProgramChanged() = 0;
};

/** Which program is current: one library slot, one program of one preset, or
    none. Selecting a program sends it to the instrument (through the installed
    CurrentProgramSender) and tells the observers asynchronously; edits of the
    library (undo manager changes) re-tell them while a library slot is current.

    Created after ui::SelectedProgramStatus: when exactly one slot is selected
    then, that slot becomes current without anything being sent.
    Message thread only. */
class CurrentProgramData : public Singleton<CurrentProgramData>,
                           public ListenerHolder<CurrentProgramDataObserver>,
                           private juce::AsyncUpdater,
                           public juce::DeletedAtShutdown,
                           private juce::ChangeListener
{
public:
    enum class Mode
    {
        None = 0,
        LibrarySlot = 1,
        PresetProgram = 2
    };

    ~CurrentProgramData() override;

    void selectLibraryProgram(int slot);
    /** Also empties the library selection. */
    void selectPresetProgram(int presetIndex, int programIndex);
    /** No program is current any more; nothing is sent. */
    void clear();
    /** Re-tells the observers when a library slot is current (its data was replaced). */
    void refreshIfLibrarySlot();

    bool isSet() const noexcept { return mode != Mode::None; }
    Mode getMode() const noexcept { return mode; }
    int getPresetIndex() const noexcept { return presetIndex; }
    int getProgramIndex() const noexcept { return programIndex; }

    /** The current program; an init program when none is current or the indexes
        point nowhere. */
    const ProgramData& getProgram() const;

    /** Installs the sender of newly current programs (nullptr: send nothing). */
    void setSender(CurrentProgramSender* newSender) noexcept { sender = newSender; }

private:
    friend class Singleton<CurrentProgramData>;
    CurrentProgramData();

    void runChangeStep();
    void handleAsyncUpdate() override;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    Mode mode = Mode::None;
    int presetIndex = -1;
    int programIndex = -1;
    CurrentProgramSender* sender = nullptr;
};
} // namespace x30417_data
