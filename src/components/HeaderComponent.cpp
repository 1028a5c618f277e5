#include "components/HeaderComponent.h"

#include "platform/CZTRResource.h"
#include "product/menu/ApplicationMenuCommands.h"
#include "resources/Pictures.h"
#include "ui/FontLibrary.h"

namespace
{
struct ButtonLook
{
    const char* text;
    const char* tooltipKey;
    int command;
    juce::uint32 textColour;
    juce::uint32 pressedOverlay;
    int connectedEdges;
};

constexpr int left = juce::Button::ConnectedOnLeft;
constexpr int right = juce::Button::ConnectedOnRight;

// In the order of getButton(): the two library transfers above, the program transfers below.
const ButtonLook looks[] = {
    {"SEND ALL", "HeaderTooltipSendAll", x30417_menu::midiSendLibrary, 0xff7fffd4, 0x42005144, left | right},
    {"RECEIVE ALL", "HeaderTooltipReceiveAll", x30417_menu::midiReceiveLibrary, 0xffffa07a, 0x42ff2200, left},
    {"SEND", "HeaderTooltipSend", x30417_menu::midiSendPrograms, 0xff7fffd4, 0x42005144, right},
    {"RECEIVE", "HeaderTooltipReceive", x30417_menu::midiReceivePrograms, 0xffffa07a, 0x42ff2200, left | right},
};

// Decoded for this header alone, not kept in the framework's image cache,
// whose timer would run for as long as the header shows them.
juce::Image picture(const unsigned char* data, size_t size) { return juce::ImageFileFormat::loadFrom(data, size); }
} // namespace

HeaderComponent::HeaderComponent(juce::ApplicationCommandManager& commandManager)
    : bannerImage(picture(resources::banner, resources::bannerSize)),
      scaledBannerImage(picture(resources::banner2x, resources::banner2xSize))
{
    const auto normal = picture(resources::buttonNormal, resources::buttonNormalSize);
    const auto over = picture(resources::buttonOver, resources::buttonOverSize);
    const auto down = picture(resources::buttonDown, resources::buttonDownSize);
    const auto scaledNormal = picture(resources::buttonNormal2x, resources::buttonNormal2xSize);
    const auto scaledOver = picture(resources::buttonOver2x, resources::buttonOver2xSize);
    const auto scaledDown = picture(resources::buttonDown2x, resources::buttonDown2xSize);
    constexpr juce::uint32 overOverlay = 0x25333333;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto& look = looks[i];
        auto button = std::make_unique<ui::ImageTextButton>("new button");
        button->setButtonText(TRANS(look.text));
        button->setTextFont(ui::FontLibrary::getInstance()->getFont("HeaderButton"));
        button->setTextColour(juce::Colour(look.textColour));
        button->setImages(false, true, true, normal, 1.0f, {}, over, 1.0f, juce::Colour(overOverlay), down, 1.0f,
                          juce::Colour(look.pressedOverlay));
        button->setImagesForScaledDisplays(scaledNormal, scaledOver, scaledDown, juce::Colour(overOverlay),
                                           juce::Colour(look.pressedOverlay));
        button->setConnectedEdges(look.connectedEdges);
        button->setCommandToTrigger(&commandManager, look.command, false);
        // What it sends or receives: the four look alike until one has been used.
        button->setTooltip(getLocalizedString(look.tooltipKey));
        addAndMakeVisible(*button);
        buttons[i] = std::move(button);
    }
    setSize(940, 85);
}

HeaderComponent::~HeaderComponent() = default;

void HeaderComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff0a0a0a));
    g.setColour(juce::Colours::black.withAlpha(static_cast<juce::uint8>(0xae)));
    // On a display scaled above 100 % the picture drawn at twice the size, so
    // that the framework reduces it rather than enlarging the small one.
    const auto scaled = g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f;
    const auto& banner = scaled ? scaledBannerImage : bannerImage;
    g.drawImage(banner, 0, 0, 940, 85, 0, 0, banner.getWidth(), banner.getHeight());
}

void HeaderComponent::resized()
{
    // At width 940 the columns start at 721 and 833, which leaves 12 pixels to the right edge.
    const int w = getWidth();
    buttons[0]->setBounds(w - 219, 16, 95, 29);
    buttons[1]->setBounds(w - 107, 16, 95, 29);
    buttons[2]->setBounds(w - 219, 48, 95, 29);
    buttons[3]->setBounds(w - 107, 48, 95, 29);
}
