/*
 * Builds the dialog with fixed positions and localized texts, then reports the user's choice
 * through closeDialog(). The constructor adds the children first, gives them the shared look next
 * and sets the size last, which runs resized() and places the buttons. Only the OK path touches
 * the preferences.
 */
#include "components/WriteWarningComponent.h"

#include "components/DialogSupport.h"
#include "platform/CZTRResource.h"
#include "product/preferences/PreferencesData.h"
#include "ui/FontLibrary.h"

WriteWarningComponent::WriteWarningComponent()
{
    for (auto* label : {&line1Label, &line2Label})
    {
        styleDialogLabel(*label);
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        label->setFont(ui::FontLibrary::getInstance()->getFont("DialogText"));
        addAndMakeVisible(label);
    }
    line1Label.setBounds(16, 16, 424, 16);
    line2Label.setBounds(16, 40, 424, 16);

    dontConfirmToggle.setColour(juce::ToggleButton::textColourId, juce::Colour(0xff808080));
    dontConfirmToggle.setToggleState(false, juce::dontSendNotification);
    dontConfirmToggle.setBounds(16, 72, 256, 24);
    addAndMakeVisible(dontConfirmToggle);

    styleDialogButton(okButton);
    styleDialogButton(cancelButton);
    okButton.setBounds(368, 72, 72, 24);
    cancelButton.setBounds(288, 72, 72, 24);
    for (auto* button : {&okButton, &cancelButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }

    line1Label.setText(getLocalizedString("WriteWarningDialogLine1"), juce::dontSendNotification);
    line2Label.setText(getLocalizedString("WriteWarningDialogLine2"), juce::dontSendNotification);
    dontConfirmToggle.setButtonText(getLocalizedString("WriteWarningDialogDontConfirmNext"));
    okButton.setButtonText(getLocalizedString("CommonOK"));
    cancelButton.setButtonText(getLocalizedString("CommonCancel"));

    // Reaches just the children added so far, so this loop has to follow every addAndMakeVisible()
    // call above.
    for (int i = 0; i < getNumChildComponents(); ++i)
        getChildComponent(i)->setLookAndFeel(&lookAndFeel);
    // The resize this causes exchanges the button bounds set above: OK moves from x 368 to 288 and
    // Cancel from 288 to 368.
    setSize(455, 110);
}

WriteWarningComponent::~WriteWarningComponent()
{
    // The look is declared after the labels and buttons and is therefore destroyed before them, so
    // they must drop their pointers to it here.
    for (int i = 0; i < getNumChildComponents(); ++i)
        getChildComponent(i)->setLookAndFeel(nullptr);
}

void WriteWarningComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff333333)); }

void WriteWarningComponent::resized()
{
    const auto okBounds = okButton.getBounds();
    okButton.setBounds(cancelButton.getBounds());
    cancelButton.setBounds(okBounds);
}

void WriteWarningComponent::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        // The toggle has the opposite sense of the preference: ticked stores false, unticked
        // stores true. The value is stored before the dialog is closed.
        x30417_preferences::PreferencesData::getInstance()->setBool("WarnBeforeWriting",
                                                                    ! dontConfirmToggle.getToggleState());
        closeDialog(*this, 1);
    }
    else if (button == &cancelButton)
    {
        closeDialog(*this, 0);
    }
}
