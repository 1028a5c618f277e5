/*
 * Creates the main window on demand and deletes it, lending it the manager's look-and-feel in
 * place of the window's own.
 */
#include "product/ui/MainWindowManager.h"

namespace x30417_ui
{
MainWindowManager::~MainWindowManager() { closeWindow(); }

void MainWindowManager::openWindow()
{
    if (window != nullptr)
        return;
    window = std::make_unique<MainAppWindow>();
    if (&window->getLookAndFeel() != &lookAndFeel)
        window->setLookAndFeel(&lookAndFeel);
}

void MainWindowManager::closeWindow()
{
    // Taken off first, so the window is destroyed without the borrowed look.
    if (window != nullptr && &window->getLookAndFeel() == &lookAndFeel)
        window->setLookAndFeel(nullptr);
    window.reset();
}
} // namespace x30417_ui
