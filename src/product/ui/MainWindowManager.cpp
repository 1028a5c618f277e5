#include "product/ui/MainWindowManager.h"

namespace x30417_ui
{
MainWindowManager::~MainWindowManager() { closeWindow(); }

void MainWindowManager::openWindow()
{
    if (window == nullptr)
        window = std::make_unique<MainAppWindow>();
}

void MainWindowManager::closeWindow() { window.reset(); }
} // namespace x30417_ui
