#pragma once

#include "product/ui/DefaultLookAndFeel.h"

#include "components/DialogSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Asks before data on the instrument is overwritten. OK (result 1) stores
    whether to ask again; Cancel (result 0) stores nothing. */
class WriteWarningComponent : public juce::Component, public juce::Button::Listener, public DialogWithDefaultButton
{
public:
    WriteWarningComponent();
    ~WriteWarningComponent() override;

    void paint(juce::Graphics&) override;
    /** Exchanges the OK and Cancel bounds, so OK stands left of Cancel. */
    void resized() override;
    void buttonClicked(juce::Button*) override;

    juce::ToggleButton& getDontConfirmToggle() noexcept { return dontConfirmToggle; }
    juce::TextButton& getOkButton() noexcept { return okButton; }
    juce::Button& getDefaultButton() override { return okButton; }
    juce::TextButton& getCancelButton() noexcept { return cancelButton; }
    juce::Label& getLine1Label() noexcept { return line1Label; }
    juce::Label& getLine2Label() noexcept { return line2Label; }

private:
    juce::Label line1Label{"new label"};
    juce::Label line2Label{"new label"};
    juce::ToggleButton dontConfirmToggle{"DontWarning"};
    juce::TextButton okButton{"OkButton"};
    juce::TextButton cancelButton{"CancelButton"};
    x30417_ui::DefaultLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WriteWarningComponent)
};
