#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What the main window's content and its program pane both do: put the
    menus' commands on the command chain of whatever has the focus, and take
    files dropped from the desktop (a library opens, a program file loads into
    the selected slot). The file commands run after the drop callback has
    returned, so the dragging application is never left waiting on one of our
    questions; while a dialog shows, drops are refused. */
class MainWindowPaneRoles : public juce::ApplicationCommandTarget, public juce::FileDragAndDropTarget
{
public:
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>&) override {}
    void getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo&) override {}
    bool perform(const InvocationInfo&) override { return false; }

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;
};
