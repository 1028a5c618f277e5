#pragma once

#include "product/ui/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** Edits the MIDI port choice, automatic receive, the write warning and the
    list font size. OK (result 1) writes the settings in memory; the opener
    saves and applies them. Cancel (result 0) restores the row height it found.
    With automatic search the port lists show the ports in use, read-only; with
    manual ports OK is refused, and says why, until both are chosen. */
class PreferencesEditComponent : public juce::Component,
                                 public juce::ComboBox::Listener,
                                 public juce::Button::Listener,
                                 public juce::Slider::Listener
{
public:
    /** Program list row heights of the five font size positions. */
    static constexpr std::array<int, 5> rowHeights{20, 25, 30, 35, 40};

    /** The slider position for a stored row height. */
    static int positionForRowHeight(int rowHeight) noexcept;

    PreferencesEditComponent();
    ~PreferencesEditComponent() override;

    void paint(juce::Graphics&) override;
    /** Exchanges the OK and Cancel bounds, so OK stands left of Cancel. */
    void resized() override;
    void comboBoxChanged(juce::ComboBox*) override {}
    void buttonClicked(juce::Button*) override;
    void sliderValueChanged(juce::Slider*) override;

    juce::ToggleButton& getManualPortsToggle() noexcept { return manualPortsToggle; }
    juce::ToggleButton& getAutoReceiveToggle() noexcept { return autoReceiveToggle; }
    juce::ToggleButton& getWarnBeforeWritingToggle() noexcept { return warnBeforeWritingToggle; }
    juce::ComboBox& getMidiInCombo() noexcept { return midiInCombo; }
    juce::ComboBox& getMidiOutCombo() noexcept { return midiOutCombo; }
    juce::Slider& getFontSizeSlider() noexcept { return fontSizeSlider; }
    juce::Label& getFontSizeValueLabel() noexcept { return fontSizeValueLabel; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    juce::Label& getPortHint() noexcept { return portHint; }

private:
    static void fillPortList(juce::ComboBox& combo, juce::StringArray& names, bool inputs, const juce::String& chosen);
    static juce::String selectedPortName(const juce::ComboBox& combo, const juce::StringArray& names);
    static void selectPort(juce::ComboBox& combo, const juce::StringArray& names, const juce::String& name);
    /** The manual choice, or the ports in use while the search is automatic. */
    void showPortsOfMode();

    juce::StringArray inPortNames;
    juce::StringArray outPortNames;
    int savedRowHeight = 0;
    juce::String manualInPort; ///< the manual choice while the lists show the ports in use
    juce::String manualOutPort;

    juce::GroupComponent midiPortGroup{"new group"};
    juce::GroupComponent otherGroup{"new group"};
    juce::ToggleButton manualPortsToggle{"new toggle button"};
    juce::Label midiInLabel{"new label"};
    juce::ComboBox midiInCombo{"new combo box"};
    juce::Label midiOutLabel{"new label"};
    juce::ComboBox midiOutCombo{"new combo box"};
    juce::ToggleButton autoReceiveToggle{"new toggle button"};
    juce::ToggleButton warnBeforeWritingToggle{"new toggle button"};
    juce::Label fontSizeLabel{"new label"};
    juce::Slider fontSizeSlider{"new slider"};
    juce::Label fontSizeValueLabel{"new label"};
    juce::TextButton cancelButton{"new button"};
    juce::TextButton okButton{"new button"};
    juce::Label portHint;
    x30417_ui::DefaultLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PreferencesEditComponent)
};
