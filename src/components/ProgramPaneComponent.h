#pragma once

#include "components/LeftPaneComponent.h"
#include "components/MainWindowPaneRoles.h"
#include "components/RightPaneComponent.h"

#include <memory>

/** The file browser and the program list side by side (29.9 % and 70.1 % of
    the width, fixed). As the nearest drag container of both it runs the
    drags that start in either. Files dropped on it from the desktop are
    taken as by the main window. */
class ProgramPaneComponent : public juce::Component, public juce::DragAndDropContainer, public MainWindowPaneRoles
{
public:
    ProgramPaneComponent();
    ~ProgramPaneComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    /** Repaints the window once the drag image has gone: without a compositor
        the desktop does not always ask for the pixels it covered. */
    void dragOperationEnded(const juce::DragAndDropTarget::SourceDetails&) override;

    LeftPaneComponent& getLeftPane() noexcept { return *leftPane; }
    RightPaneComponent& getRightPane() noexcept { return *rightPane; }

private:
    std::unique_ptr<LeftPaneComponent> leftPane;
    std::unique_ptr<RightPaneComponent> rightPane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgramPaneComponent)
};
