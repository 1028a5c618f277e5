/*
 * Builds the two panes, divides the width between them in fixed shares and requests a desktop
 * repaint after a drag.
 */
#include "components/ProgramPaneComponent.h"

#include "ui/DesktopRepaint.h"

ProgramPaneComponent::ProgramPaneComponent()
    : leftPane(std::make_unique<LeftPaneComponent>()), rightPane(std::make_unique<RightPaneComponent>())
{
    leftPane->setName("Left Pane");
    rightPane->setName("Right Pane");
    addAndMakeVisible(*leftPane);
    addAndMakeVisible(*rightPane);
    // Calls resized(), so both panes must exist by now.
    setSize(940, 555);
}

ProgramPaneComponent::~ProgramPaneComponent() = default;

void ProgramPaneComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff111111)); }

void ProgramPaneComponent::resized()
{
    const auto w = static_cast<double>(getWidth());
    // Each share is rounded from the full width: 940 gives 281 and 659, which together fill it.
    const auto split = juce::roundToInt(w * 0.299);
    leftPane->setBounds(0, 0, split, getHeight());
    rightPane->setBounds(split, 0, juce::roundToInt(w * 0.701), getHeight());
}

void ProgramPaneComponent::dragOperationEnded(const juce::DragAndDropTarget::SourceDetails&)
{
    ui::repaintDesktopWindowsSoon();
}
