#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace x30417_ui
{
/** The program list's dark scroll bar and table header. */
class ProgramListLookAndFeel : public juce::LookAndFeel_V3
{
public:
    void drawScrollbar(juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                       int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    void drawTableHeaderBackground(juce::Graphics&, juce::TableHeaderComponent&) override;
};
} // namespace x30417_ui
