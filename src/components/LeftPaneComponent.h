#pragma once

#include "components/ConnectionStatusLine.h"
#include "components/CustomFileTreeComponent.h"
#include "ui/ImageTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The file browser pane: the data files and folders under the user's home
    folder, scanned on a thread of its own, with a refresh button, and below
    them the line that tells whether the instrument is connected. */
class LeftPaneComponent : public juce::Component, public juce::Button::Listener
{
public:
    LeftPaneComponent();
    ~LeftPaneComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void buttonClicked(juce::Button*) override;

    CustomFileTreeComponent& getFileTree() noexcept { return *fileTree; }
    juce::DirectoryContentsList& getDirectoryList() noexcept { return *directoryList; }
    juce::ImageButton& getRefreshButton() noexcept { return *refreshButton; }
    ConnectionStatusLine& getConnectionStatus() noexcept { return connectionStatus; }

private:
    juce::TimeSliceThread scannerThread{"File browser"}; // at most 15 characters, or the system drops the name
    std::unique_ptr<juce::WildcardFileFilter> fileFilter;
    std::unique_ptr<juce::DirectoryContentsList> directoryList;
    std::unique_ptr<CustomFileTreeComponent> fileTree;
    std::unique_ptr<ui::ImageTextButton> refreshButton;
    ConnectionStatusLine connectionStatus;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LeftPaneComponent)
};
