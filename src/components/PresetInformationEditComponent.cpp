/*
 * Builds a fixed form of five text rows and two number rows, and turns it into a PresetInformation
 * when OK is clicked. The constructor does the whole layout, mostly through addRow, because the
 * dialog never reacts to a new size. After that nothing happens until buttonClicked, which copies
 * the fields on OK and closes the dialog with a result for either button. The texts are taken as
 * typed, empty ones included.
 */
#include "components/PresetInformationEditComponent.h"

#include "components/DialogSupport.h"

PresetInformationEditComponent::PresetInformationEditComponent()
{
    for (auto* editor : {&dataIdEditor, &nameEditor, &authorEditor, &dateEditor, &copyrightEditor})
    {
        editor->setMultiLine(false);
        editor->setReturnKeyStartsNewLine(false);
        editor->setReadOnly(false);
        editor->setScrollbarsShown(true);
        editor->setCaretVisible(true);
        editor->setPopupMenuEnabled(true);
        editor->setColour(juce::TextEditor::textColourId, juce::Colour(0xff808080));
    }
    // The rows stand 40 pixels apart and are 24 high, which leaves a gap of 16. A text field runs
    // from x 152 to 440 in a dialog 480 wide.
    addRow(dataIdLabel, TRANS("data ID"), dataIdEditor, 24, 288);
    addRow(nameLabel, TRANS("display name"), nameEditor, 64, 288);
    addRow(authorLabel, TRANS("author"), authorEditor, 104, 288);
    addRow(dateLabel, TRANS("date"), dateEditor, 144, 288);
    addRow(copyrightLabel, TRANS("copyright"), copyrightEditor, 184, 288);

    for (auto* slider : {&versionSlider, &programCountSlider})
    {
        slider->setSliderStyle(juce::Slider::IncDecButtons);
        // The true makes the number box read-only, so a value cannot be typed in.
        slider->setTextBoxStyle(juce::Slider::TextBoxLeft, true, 80, 20);
        slider->setColour(juce::Slider::textBoxTextColourId, juce::Colour(0xff808080));
        slider->setColour(juce::Slider::textBoxBackgroundColourId, juce::Colour(0xff111111));
        slider->addListener(this);
    }
    // The interval of 1 keeps both values whole, so the casts to int in buttonClicked lose
    // nothing.
    versionSlider.setRange(1.0, 1000.0, 1.0);
    programCountSlider.setRange(1.0, 500.0, 1.0);
    versionSlider.setValue(1.0, juce::dontSendNotification);
    programCountSlider.setValue(1.0, juce::dontSendNotification);
    addRow(versionLabel, TRANS("version"), versionSlider, 224, 150);
    addRow(programCountLabel, TRANS("Program       1  ~"), programCountSlider, 264, 150);
    // Narrows the label from addRow's 120 pixels to 96; its position stays.
    programCountLabel.setSize(96, 24);

    okButton.setButtonText(TRANS("OK"));
    cancelButton.setButtonText(TRANS("Cancel"));
    okButton.setBounds(272, 320, 78, 24);
    cancelButton.setBounds(360, 320, 78, 24);
    for (auto* button : {&okButton, &cancelButton})
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }

    // Reaches only components that are already children, so it must follow the last addRow and
    // addAndMakeVisible.
    for (int i = 0; i < getNumChildComponents(); ++i)
        getChildComponent(i)->setLookAndFeel(&lookAndFeel);
    setSize(480, 380);
}

PresetInformationEditComponent::~PresetInformationEditComponent()
{
    // lookAndFeel is the last member and is destroyed first, so the children must let go of it
    // while it still exists.
    for (int i = 0; i < getNumChildComponents(); ++i)
        getChildComponent(i)->setLookAndFeel(nullptr);
}

void PresetInformationEditComponent::addRow(juce::Label& label, const juce::String& text, juce::Component& field, int y,
                                            int fieldWidth)
{
    styleDialogLabel(label);
    label.setText(text, juce::dontSendNotification);
    label.setBounds(24, y, 120, 24);
    field.setBounds(152, y, fieldWidth, 24);
    addAndMakeVisible(label);
    addAndMakeVisible(field);
}

void PresetInformationEditComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff333333)); }

void PresetInformationEditComponent::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        // The results are stored before closeDialog, so whoever reacts to the closing finds them
        // complete.
        information.dataId = dataIdEditor.getText();
        information.name = nameEditor.getText();
        information.author = authorEditor.getText();
        information.date = dateEditor.getText();
        information.copyright = copyrightEditor.getText();
        information.version = static_cast<int>(versionSlider.getValue());
        information.numOfProg = static_cast<int>(programCountSlider.getValue());
        accepted = true;
        closeDialog(*this, 0);
    }
    else if (button == &cancelButton)
    {
        closeDialog(*this, 1);
    }
}
