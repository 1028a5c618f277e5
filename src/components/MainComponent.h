#pragma once

#include "components/HeaderComponent.h"
#include "components/MainWindowPaneRoles.h"
#include "components/ProgramPaneComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of the main window: the header across the top and the
    program pane below it. Files dropped on it from the desktop are opened
    (libraries) or loaded into the selected slot (programs). It puts the
    menus' commands on the command chain of whatever has the focus. */
class MainComponent : public juce::Component, public juce::DragAndDropContainer, public MainWindowPaneRoles
{
public:
    MainComponent();
    ~MainComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    HeaderComponent& getHeader() noexcept { return *header; }
    ProgramPaneComponent& getProgramPane() noexcept { return *programPane; }

private:
    std::unique_ptr<HeaderComponent> header;
    std::unique_ptr<ProgramPaneComponent> programPane;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComponent)
};
