#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The About content: the product logo, the version and a notice. A mouse press
    anywhere closes it (result 0). */
class AboutComponent : public juce::Component
{
public:
    AboutComponent();

    void paint(juce::Graphics&) override;
    void resized() override {}
    void mouseDown(const juce::MouseEvent&) override;

    juce::Label& getVersionLabel() noexcept { return versionLabel; }

private:
    juce::Label versionLabel{"new label"};
    juce::Label noticeLabel{"new label"};
    juce::Image logoImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutComponent)
};
