/*
 * Builds a file tree on top of a directory list that a background thread fills, and places it with
 * a refresh button and a status line. The tree reads from the list, and the list uses the filter
 * and the thread, so they are made in the order thread, filter, list, tree and taken down with the
 * thread stopped first.
 */
#include "components/LeftPaneComponent.h"

#include "resources/Pictures.h"

LeftPaneComponent::LeftPaneComponent()
{
    scannerThread.startThread(juce::Thread::Priority::low);
    fileFilter = std::make_unique<juce::WildcardFileFilter>("*.plxlib;*.plxprog;*.plxpreset", "*", "Pellix Data");
    directoryList = std::make_unique<juce::DirectoryContentsList>(fileFilter.get(), scannerThread);
    // The two flags ask for folders as well as files.
    directoryList->setDirectory(juce::File::getSpecialLocation(juce::File::userHomeDirectory), true, true);

    fileTree = std::make_unique<CustomFileTreeComponent>(*directoryList);
    fileTree->setName("Program File Browser");
    addAndMakeVisible(*fileTree);

    refreshButton = std::make_unique<ui::ImageTextButton>("refresh button");
    refreshButton->setButtonText({}); // a picture alone: the name is not drawn over it
    refreshButton->setTooltip(TRANS("Refresh the tree"));
    refreshButton->addListener(this);
    // Not from the framework's image cache, whose timer would run for as long as the button shows it.
    const auto icon = juce::ImageFileFormat::loadFrom(resources::refreshIcon, resources::refreshIconSize);
    // One picture serves all three states; just the white overlay grows stronger from hover to
    // press.
    refreshButton->setImages(false, true, true, icon, 1.0f, {}, icon, 1.0f, juce::Colour(0x1dffffff), icon, 1.0f,
                             juce::Colour(0x3effffff));
    const auto scaledIcon = juce::ImageFileFormat::loadFrom(resources::refreshIcon2x, resources::refreshIcon2xSize);
    refreshButton->setImagesForScaledDisplays(scaledIcon, scaledIcon, scaledIcon, juce::Colour(0x1dffffff),
                                              juce::Colour(0x3effffff));
    addAndMakeVisible(*refreshButton);
    addAndMakeVisible(connectionStatus);
    // This calls resized() at once, which dereferences the tree and the button, so both must exist
    // by now.
    setSize(282, 555);

    fileTree->setColour(juce::TreeView::backgroundColourId, juce::Colour(0xff161616));
    fileTree->setColour(juce::TreeView::linesColourId, juce::Colours::white);
    fileTree->setColour(juce::TreeView::oddItemsColourId, juce::Colour(0xff202020));
    fileTree->setColour(juce::TreeView::evenItemsColourId, juce::Colour(0xff101010));
    fileTree->setColour(juce::TreeView::dragAndDropIndicatorColourId, juce::Colours::red);
    fileTree->setColour(juce::DirectoryContentsDisplayComponent::textColourId, juce::Colours::white);
    // The framework's light selection colour would leave the white name unreadable.
    fileTree->setColour(juce::DirectoryContentsDisplayComponent::highlightColourId, juce::Colour(0xff3a3a3a));
    fileTree->setColour(juce::DirectoryContentsDisplayComponent::highlightedTextColourId, juce::Colours::white);
    // The tree also hears the mouse events of the pane and of everything nested in it.
    addMouseListener(fileTree.get(), true);
}

LeftPaneComponent::~LeftPaneComponent()
{
    // The pane holds a plain pointer to the tree as listener, so it goes before the tree is
    // deleted.
    removeMouseListener(fileTree.get());
    // Waits up to five seconds for the thread to end, so that no scan is at work on the list while
    // it is destroyed.
    scannerThread.stopThread(5000);
    fileTree.reset();
    directoryList.reset();
}

void LeftPaneComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff0a0a0a)); }

void LeftPaneComponent::resized()
{
    const auto w = getWidth();
    constexpr int statusHeight = 20;
    // At 282 by 555 the tree takes 272 by 505 and ends at y = 529, two pixels above the status
    // line at 531.
    fileTree->setBounds(4, 24, w - 10, getHeight() - 30 - statusHeight);
    connectionStatus.setBounds(4, getHeight() - 4 - statusHeight, w - 10, statusHeight);
    refreshButton->setBounds(w - 27, 3, 20, 16);
}

void LeftPaneComponent::buttonClicked(juce::Button* button)
{
    if (button == refreshButton.get())
        fileTree->refresh(CustomFileTreeComponent::KeepState::yes);
}
