#include "components/MainComponent.h"

#include "product/application/FileDropProcessor.h"
#include "product/menu/ApplicationMenuManager.h"

MainComponent::MainComponent()
    : header(std::make_unique<HeaderComponent>(x30417_menu::ApplicationMenuManager::getInstance()->getCommandManager()))
{
    addAndMakeVisible(*header);
    setSize(940, 530);
}

MainComponent::~MainComponent() = default;

void MainComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0x80262626)); }

void MainComponent::resized() { header->setBounds(0, 0, getWidth(), 85); }

juce::ApplicationCommandTarget* MainComponent::getNextCommandTarget()
{
    return x30417_menu::ApplicationMenuManager::getInstance()->getCommandManager().getFirstCommandTarget(0);
}

bool MainComponent::isInterestedInFileDrag(const juce::StringArray& files)
{
    return x30417_application::FileDropProcessor::isInterestedIn(files);
}

void MainComponent::filesDropped(const juce::StringArray& files, int, int)
{
    // A question asked inside the drop would keep the dragging program waiting.
    juce::MessageManager::callAsync([files] { x30417_application::FileDropProcessor().processDroppedFiles(files); });
}
