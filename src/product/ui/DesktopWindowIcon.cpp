#include "product/ui/DesktopWindowIcon.h"

#include "resources/Pictures.h"

namespace x30417_ui
{
juce::Image getDesktopWindowIcon()
{
    // The 128-pixel picture of the icon theme's set: the desktop gets the
    // pixels as a property, and a larger one would cost time to decode and a
    // megabyte to keep.
    static const juce::Image icon = juce::ImageFileFormat::loadFrom(resources::windowIcon, resources::windowIconSize);
    return icon;
}

void showDesktopWindowIcon(juce::DocumentWindow& window)
{
    const auto icon = getDesktopWindowIcon();
    window.setIcon(icon);
    if (auto* peer = window.getPeer())
        peer->setIcon(icon);
}
} // namespace x30417_ui
