/*
 * Loads the stored preferences into the controls, lets the user change them, and writes them back
 * on OK. The port combos have two uses: in manual mode they hold the user's choice, in automatic
 * mode they are disabled and show the ports in use. The manual choice therefore lives in
 * manualInPort and manualOutPort and is read from the combos before showPortsOfMode() overwrites
 * them. Ports are stored by name but selected by device number plus one, with the name arrays
 * translating between the two.
 */
#include "components/PreferencesEditComponent.h"

#include "application/PreferencesDataChangeBroadcaster.h"
#include "components/DialogSupport.h"
#include "midi/MidiDeviceManager.h"
#include "platform/CZTRResource.h"
#include "platform/MidiPortNameSource.h"
#include "product/preferences/PreferencesData.h"

#include <cstdio>

// Takes the first step that is at least as high as the given height, and the last step when none
// is. A stored height between two steps thus moves up to the higher one.
int PreferencesEditComponent::positionForRowHeight(int rowHeight) noexcept
{
    for (size_t i = 0; i < rowHeights.size(); ++i)
        if (rowHeights[i] >= rowHeight)
            return static_cast<int>(i);
    return static_cast<int>(rowHeights.size()) - 1;
}

PreferencesEditComponent::PreferencesEditComponent()
{
    for (auto* group : {&midiPortGroup, &otherGroup})
    {
        group->setColour(juce::GroupComponent::outlineColourId, juce::Colour(0xff666666));
        group->setColour(juce::GroupComponent::textColourId, juce::Colour(0xff999999));
        addAndMakeVisible(group);
    }
    midiPortGroup.setBounds(8, 8, 520, 136);
    otherGroup.setBounds(8, 144, 520, 120);

    for (auto* label : {&midiInLabel, &midiOutLabel, &fontSizeLabel, &fontSizeValueLabel})
    {
        styleDialogLabel(*label);
        addAndMakeVisible(label);
    }
    midiInLabel.setBounds(32, 64, 80, 24);
    midiOutLabel.setBounds(32, 96, 80, 24);
    fontSizeLabel.setBounds(48, 224, 160, 24);
    fontSizeValueLabel.setBounds(416, 224, 32, 24);

    for (auto* combo : {&midiInCombo, &midiOutCombo})
    {
        combo->setEditableText(false);
        combo->setJustificationType(juce::Justification::centredLeft);
        combo->setTextWhenNothingSelected({});
        combo->setTextWhenNoChoicesAvailable(TRANS("(no choices)"));
        combo->addListener(this);
        addAndMakeVisible(combo);
    }
    midiInCombo.setBounds(120, 64, 376, 24);
    midiOutCombo.setBounds(120, 96, 376, 24);

    for (auto* toggle : {&manualPortsToggle, &autoReceiveToggle, &warnBeforeWritingToggle})
    {
        toggle->addListener(this);
        addAndMakeVisible(toggle);
    }
    manualPortsToggle.setBounds(32, 32, 456, 24);
    autoReceiveToggle.setBounds(32, 168, 464, 24);
    warnBeforeWritingToggle.setBounds(32, 192, 472, 24);

    // Five positions, 0 to 4, each an index into rowHeights, which must have at least that many
    // entries.
    fontSizeSlider.setRange(0.0, 4.0, 1.0);
    fontSizeSlider.setSliderStyle(juce::Slider::LinearHorizontal);
    fontSizeSlider.setTextBoxStyle(juce::Slider::NoTextBox, false, 80, 20);
    fontSizeSlider.setColour(juce::Slider::thumbColourId, juce::Colour(0xff666666));
    fontSizeSlider.setColour(juce::Slider::trackColourId, juce::Colour(0xff111111));
    fontSizeSlider.setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(0x7fffffff));
    fontSizeSlider.setColour(juce::Slider::textBoxHighlightColourId, juce::Colour(0x40ffffff));
    fontSizeSlider.addListener(this);
    fontSizeSlider.setBounds(216, 224, 184, 24);
    addAndMakeVisible(fontSizeSlider);

    for (auto* button : {&cancelButton, &okButton})
    {
        styleDialogButton(*button);
        button->addListener(this);
        addAndMakeVisible(button);
    }
    cancelButton.setBounds(328, 278, 94, 24);
    okButton.setBounds(432, 278, 94, 24);

    midiPortGroup.setText(getLocalizedString("PreferencesDialogGroupMidiPort"));
    otherGroup.setText(getLocalizedString("PreferencesDialogGroupOther"));
    manualPortsToggle.setButtonText(getLocalizedString("PreferencesDialogMidiPortManualSetting"));
    midiInLabel.setText(getLocalizedString("PreferencesDialogMidiInPort"), juce::dontSendNotification);
    midiOutLabel.setText(getLocalizedString("PreferencesDialogMidiOutPort"), juce::dontSendNotification);
    autoReceiveToggle.setButtonText(getLocalizedString("PreferencesDialogAutoReceive"));
    warnBeforeWritingToggle.setButtonText(getLocalizedString("PreferencesDialogWarningBeforeWriting"));
    fontSizeLabel.setText(getLocalizedString("PreferencesDialogFontSize"), juce::dontSendNotification);
    cancelButton.setButtonText(getLocalizedString("CommonCancel"));
    okButton.setButtonText(getLocalizedString("CommonOK"));

    const auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    savedRowHeight = preferences.getInt("ProgramListHeight", 0);
    // The toggle is the inverse of the stored flag: with nothing stored, automatic is on and the
    // toggle is off.
    manualPortsToggle.setToggleState(! preferences.getBool("MidiPortAutoScan", true), juce::dontSendNotification);
    autoReceiveToggle.setToggleState(preferences.getBool("AutoReceive", true), juce::dontSendNotification);
    warnBeforeWritingToggle.setToggleState(preferences.getBool("WarnBeforeWriting", true), juce::dontSendNotification);

    const int position = positionForRowHeight(savedRowHeight);
    fontSizeSlider.setValue(position, juce::sendNotificationAsync);
    // Set directly because the slider starts at 0 and sends no notification when it is given the
    // value it already has.
    fontSizeValueLabel.setText(juce::String(position + 1), juce::dontSendNotification);

    fillPortList(midiInCombo, inPortNames, true, preferences.getString("MidiInPort", {}));
    fillPortList(midiOutCombo, outPortNames, false, preferences.getString("MidiOutPort", {}));
    // Read back from the combos, not from the preferences, so a stored port that is not in the
    // list counts as no choice. This must come before showPortsOfMode(), which in automatic mode
    // puts the ports in use into the same combos.
    manualInPort = selectedPortName(midiInCombo, inPortNames);
    manualOutPort = selectedPortName(midiOutCombo, outPortNames);
    showPortsOfMode();

    styleDialogLabel(portHint);
    // Colour and alignment come after styleDialogLabel() so that they override whatever it sets.
    portHint.setColour(juce::Label::textColourId, juce::Colour(0xffe0a040));
    portHint.setJustificationType(juce::Justification::centredLeft);
    // At a scale of 1 the text is not squeezed sideways; the 44 pixels of height give it room to
    // wrap.
    portHint.setMinimumHorizontalScale(1.0f);
    portHint.setBounds(16, 268, 304, 44);
    // Stays hidden until OK is pressed in manual mode with a port not chosen.
    addChildComponent(portHint);

    // Reaches just the children added so far, so a new control has to be added above this loop.
    for (int i = 0; i < getNumChildComponents(); ++i)
        getChildComponent(i)->setLookAndFeel(&lookAndFeel);
    setSize(540, 315);
}

PreferencesEditComponent::~PreferencesEditComponent()
{
    // The controls must let go of the look-and-feel before it is destroyed with this component.
    for (int i = 0; i < getNumChildComponents(); ++i)
        getChildComponent(i)->setLookAndFeel(nullptr);
}

// Fills the combo and the parallel name array for one direction. A device's index in the array is
// its number, and its item ID is that number plus one, because a combo box uses ID 0 for no
// selection. The combo is not emptied first, so this is meant for a fresh one.
void PreferencesEditComponent::fillPortList(juce::ComboBox& combo, juce::StringArray& names, bool inputs,
                                            const juce::String& chosen)
{
    auto& source = MidiPortNameSource::get();
    const auto ports = inputs ? source.getInputPortNames() : source.getOutputPortNames();

    names.clear();
    bool selected = false;
    for (size_t device = 0; device < ports.size(); ++device)
    {
        if (! ports[device])
            std::printf(inputs ? "Faild to midiInGetDevCaps()\n" : "Faild to midiOutGetDevCaps()\n");
        const auto name = ports[device].value_or(juce::String());
        // A device without a name still takes its place in the array, or the later indices would
        // shift. Ports "A", none, "B" give three names but just the items 1 and 3.
        names.add(name);
        if (name.isEmpty())
            continue;

        const int itemId = static_cast<int>(device) + 1;
        combo.addItem(name, itemId);
        // When two ports share the chosen name, the first is selected.
        if (! selected && name == chosen)
        {
            combo.setSelectedId(itemId, juce::sendNotificationAsync);
            selected = true;
        }
    }
}

void PreferencesEditComponent::selectPort(juce::ComboBox& combo, const juce::StringArray& names,
                                          const juce::String& name)
{
    // An empty name is caught first: the array may hold empty entries for devices without a name,
    // and indexOf() would find one that has no item in the combo.
    const auto device = name.isEmpty() ? -1 : names.indexOf(name);
    if (device >= 0)
        combo.setSelectedId(device + 1, juce::dontSendNotification);
    else
        combo.setSelectedId(0, juce::dontSendNotification);
}

// Switches both combos to the mode of the toggle. It overwrites their selection without notifying
// listeners, so a manual choice that is to survive must already be in manualInPort and
// manualOutPort.
void PreferencesEditComponent::showPortsOfMode()
{
    const auto manual = manualPortsToggle.getToggleState();
    midiInCombo.setEnabled(manual);
    midiOutCombo.setEnabled(manual);
    if (manual)
    {
        for (auto* combo : {&midiInCombo, &midiOutCombo})
            combo->setTextWhenNothingSelected({});
        selectPort(midiInCombo, inPortNames, manualInPort);
        selectPort(midiOutCombo, outPortNames, manualOutPort);
        return;
    }
    const auto& devices = *midi::MidiDeviceManager::getInstance();
    for (auto* combo : {&midiInCombo, &midiOutCombo})
        combo->setTextWhenNothingSelected(getLocalizedString("PreferencesDialogNoPortInUse"));
    selectPort(midiInCombo, inPortNames, devices.getOpenInputPortName());
    selectPort(midiOutCombo, outPortNames, devices.getOpenOutputPortName());
}

// The reverse of selectPort(): ID 3 gives names[2], and ID 0, nothing selected, becomes -1 and so
// an empty string.
juce::String PreferencesEditComponent::selectedPortName(const juce::ComboBox& combo, const juce::StringArray& names)
{
    const int device = combo.getSelectedId() - 1;
    return device >= 0 && device < names.size() ? names[device] : juce::String();
}

void PreferencesEditComponent::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xff333333)); }

// Exchanges the places of the two buttons at each size change. The constructor's setSize() causes
// the first, which leaves OK at x = 328 and Cancel at x = 432.
void PreferencesEditComponent::resized()
{
    const auto okBounds = okButton.getBounds();
    okButton.setBounds(cancelButton.getBounds());
    cancelButton.setBounds(okBounds);
}

void PreferencesEditComponent::buttonClicked(juce::Button* button)
{
    auto& preferences = *x30417_preferences::PreferencesData::getInstance();
    if (button == &manualPortsToggle)
    {
        // Back to automatic: the manual choice is kept for a later change of mind.
        if (! manualPortsToggle.getToggleState())
        {
            // The toggle has already changed, but the combos still show the manual ports until
            // showPortsOfMode() runs below.
            manualInPort = selectedPortName(midiInCombo, inPortNames);
            manualOutPort = selectedPortName(midiOutCombo, outPortNames);
        }
        portHint.setVisible(false);
        showPortsOfMode();
    }
    else if (button == &cancelButton)
    {
        // Puts back the row height read when the dialog was built, and stores it before the
        // broadcast so that listeners reading the preference find the old value.
        preferences.setInt("ProgramListHeight", savedRowHeight);
        application::PreferencesDataChangeBroadcaster::getInstance()->triggerChange();
        closeDialog(*this, 0);
    }
    else if (button == &okButton)
    {
        const auto manual = manualPortsToggle.getToggleState();
        // In automatic mode the combos show the ports in use, so they are not read here and the
        // remembered manual names are stored instead.
        if (manual)
        {
            manualInPort = selectedPortName(midiInCombo, inPortNames);
            manualOutPort = selectedPortName(midiOutCombo, outPortNames);
            // Manual ports with one of them empty would leave the librarian
            // unable to reach the instrument without a word.
            if (manualInPort.isEmpty() || manualOutPort.isEmpty())
            {
                // Returns before anything is written: the dialog stays open and the stored
                // preferences are untouched.
                portHint.setText(getLocalizedString("PreferencesDialogChooseBothPorts"), juce::dontSendNotification);
                portHint.setVisible(true);
                return;
            }
        }
        preferences.setBool("WarnBeforeWriting", warnBeforeWritingToggle.getToggleState());
        preferences.setBool("AutoReceive", autoReceiveToggle.getToggleState());
        preferences.setBool("MidiPortAutoScan", ! manual);
        preferences.setString("MidiInPort", manualInPort);
        preferences.setString("MidiOutPort", manualOutPort);
        // The limit keeps the index within the slider's five positions.
        const auto position = juce::jlimit(0, 4, static_cast<int>(fontSizeSlider.getValue()));
        preferences.setInt("ProgramListHeight", rowHeights[static_cast<size_t>(position)]);
        // Closes with 1, where Cancel closes with 0, so the two outcomes can be told apart.
        closeDialog(*this, 1);
    }
}

// Shows positions 0 to 4 as 1 to 5, as the constructor does; the height itself is not stored until
// OK.
void PreferencesEditComponent::sliderValueChanged(juce::Slider* slider)
{
    if (slider == &fontSizeSlider)
        fontSizeValueLabel.setText(juce::String(static_cast<int>(fontSizeSlider.getValue()) + 1),
                                   juce::dontSendNotification);
}
