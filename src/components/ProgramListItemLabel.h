#pragma once

#include "components/ProgramListItemMouseListener.h"

/** The text of one program list cell. It passes presses, releases and drags
    on to its mouse listeners and keeps double clicks, which open the in-place
    editor where the cell is editable. Its editor draws on the list's dark
    rows: white text on a clear background. */
class ProgramListItemLabel : public juce::Label, public ProgramListItemMouseListenerHolder
{
public:
    static constexpr int width = 220;
    static constexpr juce::uint32 selectedTextColour = 0xffffffff;
    static constexpr juce::uint32 unselectedTextColour = 0xffd3d3d3;

    ProgramListItemLabel();

    int row = -1;
    bool selected = false;

    /** White when selected, light grey otherwise. */
    void applySelectionColour();
    /** Keeps the open editor inside the cell that holds the label: the label
        is wider than most columns, and its editor would scroll what is typed
        past the column's edge. */
    void keepEditorInsideCell();

    void mouseDown(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;

    void resized() override;

protected:
    void editorShown(juce::TextEditor*) override;
    void editorAboutToBeHidden(juce::TextEditor*) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramListItemLabel)
};
