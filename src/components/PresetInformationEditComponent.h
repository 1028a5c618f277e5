/*
 * Declares a dialog component whose result is read in two steps: wasAccepted() tells whether there
 * is one, and getInformation() then gives it. Both stay as constructed until the OK button's click
 * arrives in buttonClicked. The editors, sliders and buttons are plain members that the component
 * shows as its children, so they live exactly as long as it does.
 */
#pragma once

#include "product/data/PresetInformation.h"
#include "product/ui/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Asks for the information of a preset to be made. OK (result 0) fills
    getInformation() and makes wasAccepted() true; Cancel (result 1) leaves it
    at its defaults. Closing the dialog also ends it with 0, so only
    wasAccepted() tells OK apart. */
class PresetInformationEditComponent : public juce::Component,
                                       public juce::Slider::Listener,
                                       public juce::Button::Listener
{
public:
    PresetInformationEditComponent();
    ~PresetInformationEditComponent() override;

    void paint(juce::Graphics&) override;
    /* Empty because the constructor gives each child fixed bounds. */
    void resized() override {}
    /* Nothing to do per change: the sliders are read once, when OK is clicked. */
    void sliderValueChanged(juce::Slider*) override {}
    void buttonClicked(juce::Button*) override;

    /* Refers to a member, so a caller that needs the information after the dialog is gone must
       copy it first. */
    const x30417_data::PresetInformation& getInformation() const noexcept { return information; }
    bool wasAccepted() const noexcept { return accepted; }

    /* These accessors hand out the live controls. Text or values set through them before OK end up
       in the information, just as if the user had entered them. */
    juce::TextEditor& getDataIdEditor() noexcept { return dataIdEditor; }
    juce::TextEditor& getNameEditor() noexcept { return nameEditor; }
    juce::TextEditor& getAuthorEditor() noexcept { return authorEditor; }
    juce::TextEditor& getDateEditor() noexcept { return dateEditor; }
    juce::TextEditor& getCopyrightEditor() noexcept { return copyrightEditor; }
    juce::Slider& getVersionSlider() noexcept { return versionSlider; }
    juce::Slider& getProgramCountSlider() noexcept { return programCountSlider; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }

private:
    void addRow(juce::Label& label, const juce::String& text, juce::Component& field, int y, int fieldWidth);

    x30417_data::PresetInformation information;
    /* Set by OK and not reset, so one instance serves one question. */
    bool accepted = false;
    /* The strings in braces are component names; the text a user sees on a label is set by addRow. */
    juce::Label dataIdLabel{"new label"};
    juce::TextEditor dataIdEditor{"new text editor"};
    juce::Label nameLabel{"new label"};
    juce::TextEditor nameEditor{"new text editor"};
    juce::Label authorLabel{"new label"};
    juce::TextEditor authorEditor{"new text editor"};
    juce::Label dateLabel{"new label"};
    juce::TextEditor dateEditor{"new text editor"};
    juce::Label copyrightLabel{"new label"};
    juce::TextEditor copyrightEditor{"new text editor"};
    juce::Label versionLabel{"new label"};
    juce::Slider versionSlider{"new slider"};
    juce::Label programCountLabel{"new label"};
    juce::Slider programCountSlider{"new slider"};
    juce::TextButton okButton{"new button"};
    juce::TextButton cancelButton{"new button"};
    x30417_ui::DefaultLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetInformationEditComponent)
};
