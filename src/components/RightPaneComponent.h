#pragma once

#include "application/PreferencesDataChangeBroadcaster.h"
#include "components/ProgramListComponent.h"
#include "product/ui/ProgramListController.h"
#include "product/ui/ProgramListLookAndFeel.h"
#include "product/ui/ProgramListView.h"

#include <memory>

/** The program list pane: the list with its view, controller and look. It
    applies the row height from the preferences whenever they change. */
class RightPaneComponent : public juce::Component, public application::PreferencesDataChangeBroadcasterObserver
{
public:
    RightPaneComponent();
    ~RightPaneComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void preferencesDataChanged() override;

    ProgramListComponent& getProgramList() noexcept { return *programList; }

private:
    x30417_ui::ProgramListView programListView;
    x30417_ui::ProgramListController programListController;
    x30417_ui::ProgramListLookAndFeel programListLookAndFeel;
    std::unique_ptr<ProgramListComponent> programList;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RightPaneComponent)
};
