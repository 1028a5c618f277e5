#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

#include <vector>

namespace ui
{
class SelectedProgramStatusObserver
{
public:
    virtual ~SelectedProgramStatusObserver() = default;
    virtual void selectedProgramStatusChanged() = 0;
};

/** The library slots selected in the program list, in the list's order
    (ascending). Slot 0 is selected until the list first changes the selection.
    Observers are told asynchronously and coalesced. Message thread only. */
class SelectedProgramStatus : public ListenerHolder<SelectedProgramStatusObserver>,
                              public Singleton<SelectedProgramStatus>,
                              private juce::AsyncUpdater,
                              public juce::DeletedAtShutdown
{
public:
    ~SelectedProgramStatus() override;

    /** Replaces the selection and requests a call of every observer. */
    void setSelectedSlots(std::vector<int> slots);
    const std::vector<int>& getSelectedSlots() const noexcept { return selectedSlots; }
    int getCount() const noexcept { return static_cast<int>(selectedSlots.size()); }
    /** The slot at a position below getCount(). */
    int getSlot(int index) const { return selectedSlots.at(static_cast<size_t>(index)); }

private:
    friend class Singleton<SelectedProgramStatus>;
    SelectedProgramStatus() = default;

    void handleAsyncUpdate() override;

    std::vector<int> selectedSlots{0};
};
} // namespace ui
