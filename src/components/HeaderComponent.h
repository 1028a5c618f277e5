#pragma once

#include "ui/ImageTextButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The strip across the top of the main window: the banner and the four
    transfer buttons. Each button triggers its command through the command
    manager, exactly as the menu item does, and is enabled with it. */
class HeaderComponent : public juce::Component
{
public:
    explicit HeaderComponent(juce::ApplicationCommandManager& commandManager);
    ~HeaderComponent() override;

    void paint(juce::Graphics&) override;
    void resized() override;

    /** SEND ALL, RECEIVE ALL, SEND, RECEIVE. */
    ui::ImageTextButton& getButton(int index) { return *buttons.at(static_cast<size_t>(index)); }

private:
    juce::Image bannerImage;
    juce::Image scaledBannerImage; ///< twice the size, for displays scaled above 100 %
    std::array<std::unique_ptr<ui::ImageTextButton>, 4> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(HeaderComponent)
};
