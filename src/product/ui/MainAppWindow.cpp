#include "product/ui/MainAppWindow.h"

namespace
{
constexpr int contentWidth = 940;
constexpr int contentHeight = 530;
} // namespace

MainAppWindow::MainAppWindow()
    : juce::DocumentWindow(juce::JUCEApplication::getInstance() != nullptr
                               ? juce::JUCEApplication::getInstance()->getApplicationName()
                               : juce::String("Pellix T9 Librarian"),
                           juce::Colour(0xff111111), juce::DocumentWindow::allButtons, true)
{
    // The title bar is chosen before the content, so that the window is sized
    // around the content with the title bar it really has.
    setUsingNativeTitleBar(true);
    auto content = std::make_unique<juce::Component>();
    content->setSize(contentWidth, contentHeight);
    setContentOwned(content.release(), true);
    setResizable(false, false);
    centreWithSize(getWidth(), getHeight());
    setVisible(true);
}

MainAppWindow::~MainAppWindow() = default;

void MainAppWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}
