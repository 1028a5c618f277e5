#pragma once

#include "components/HeaderComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of the main window: the header across the top and the
    program pane below it. Files dropped on it from the desktop are opened
    (libraries) or loaded into the selected slot (programs). It puts the
    menus' commands on the command chain of whatever has the focus. */
class MainComponent : public juce::Component,
                      public juce::DragAndDropContainer,
                      public juce::ApplicationCommandTarget,
                      public juce::FileDragAndDropTarget
{
public:
    MainComponent();
    ~MainComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>&) override {}
    void getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform(const InvocationInfo&) override { return false; }

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    HeaderComponent& getHeader() noexcept { return *header; }

private:
    std::unique_ptr<HeaderComponent> header;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComponent)
};
