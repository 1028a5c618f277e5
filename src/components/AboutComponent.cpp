/*
 * Shows a fixed 600 by 400 picture with two text labels laid over its lower edge, and ends the
 * dialog on a mouse press. The constructor does all the layout once, so resized() has nothing to
 * do. The logo is painted by this component, and the labels, being children, are drawn on top of
 * it.
 */
#include "components/AboutComponent.h"

#include "components/DialogSupport.h"
#include "resources/Pictures.h"

AboutComponent::AboutComponent()
    // Decoded for each showing and freed with the dialog: the framework's image
    // cache would keep the large picture, and its timer, after the dialog closes.
    : logoImage(juce::ImageFileFormat::loadFrom(resources::aboutLogo, resources::aboutLogoSize))
{
    const auto version = juce::JUCEApplicationBase::getInstance() != nullptr
                             ? juce::JUCEApplicationBase::getInstance()->getApplicationVersion()
                             : juce::String(PELLIX_VERSION);
    versionLabel.setText("version: " + version, juce::dontSendNotification);
    versionLabel.setJustificationType(juce::Justification::centredRight);
    versionLabel.setBounds(344, 368, 246, 24);

    noticeLabel.setText("Program librarian for the Pellix T9 synthesizer", juce::dontSendNotification);
    noticeLabel.setBounds(16, 368, 280, 24);

    for (auto* label : {&versionLabel, &noticeLabel})
    {
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        // Without this a press on a label would go to the label and never reach mouseDown() below.
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(label);
    }
    setSize(600, 400);
}

void AboutComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff111111));
    // drawImage() blends with the context's current opacity, so it is set to full first.
    g.setOpacity(1.0f);
    g.drawImage(logoImage, juce::Rectangle<float>(0.0f, 0.0f, 600.0f, 400.0f), juce::RectanglePlacement::stretchToFit);
}

void AboutComponent::mouseDown(const juce::MouseEvent&) { closeDialog(*this, 0); }
