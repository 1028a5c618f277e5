#pragma once

#include "product/data/ProgramComparison.h"
#include "product/ui/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The library beside the instrument, slot by slot: the slot, the library's
    name, the instrument's name and what differs in words, equal rows dimmed.
    Ends with sendChanged, takeFromInstrument or close (also Escape and the
    close button); the first two only when a slot differs. */
class CompareDialogComponent : public juce::Component
{
public:
    enum Result
    {
        close = 0,
        sendChanged = 1,
        takeFromInstrument = 2
    };

    explicit CompareDialogComponent(std::vector<x30417_data::SlotComparison> comparison);
    ~CompareDialogComponent() override;

    void paint(juce::Graphics&) override;

    /** The differences of a row as the dialog shows them, in the interface's language. */
    static juce::String describeDifferences(const juce::StringArray& differences);

    juce::TextButton& getSendChangedButton() noexcept { return sendChangedButton; }
    juce::TextButton& getTakeButton() noexcept { return takeButton; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    juce::Label& getSummaryLabel() noexcept { return summaryLabel; }

private:
    void paintRow(juce::Graphics&, int top, const juce::String& slot, const juce::String& library,
                  const juce::String& instrument, const juce::String& differences, juce::Colour colour) const;

    std::vector<x30417_data::SlotComparison> rows;
    juce::Label summaryLabel;
    juce::TextButton sendChangedButton{"SendChangedButton"};
    juce::TextButton takeButton{"TakeFromInstrumentButton"};
    juce::TextButton closeButton{"CloseButton"};
    juce::Font textFont;
    x30417_ui::DefaultLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CompareDialogComponent)
};
