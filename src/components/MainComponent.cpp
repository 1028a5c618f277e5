/*
 * Stacks the header above the program pane and hands the menu manager's command manager to the
 * header.
 */
#include "components/MainComponent.h"

#include "product/menu/ApplicationMenuManager.h"

MainComponent::MainComponent()
    : header(
          std::make_unique<HeaderComponent>(x30417_menu::ApplicationMenuManager::getInstance()->getCommandManager())),
      programPane(std::make_unique<ProgramPaneComponent>())
{
    programPane->setName("Program Pane");
    addAndMakeVisible(*header);
    addAndMakeVisible(*programPane);
    // Comes last because it calls resized(), which uses both panes.
    setSize(940, 530);
}

MainComponent::~MainComponent() = default;

void MainComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0x80262626)); }

void MainComponent::resized()
{
    // At height 530 the pane below gets 445.
    header->setBounds(0, 0, getWidth(), 85);
    programPane->setBounds(0, 85, getWidth(), getHeight() - 85);
}
