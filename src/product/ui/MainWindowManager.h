#pragma once

#include "data/Singleton.h"
#include "product/ui/DefaultLookAndFeel.h"
#include "product/ui/MainAppWindow.h"

#include <memory>

namespace x30417_ui
{
/** Owns the main window while it is open. Message thread only. */
class MainWindowManager : public Singleton<MainWindowManager>, public juce::DeletedAtShutdown
{
public:
    ~MainWindowManager() override;

    /** Opens the window unless it is open already. */
    void openWindow();
    /** Deletes the window if it is open. */
    void closeWindow();
    /** The window, or nullptr while none is open. */
    MainAppWindow* getWindow() const noexcept { return window.get(); }

private:
    friend class Singleton<MainWindowManager>;
    MainWindowManager() = default;

    // Declared first: it outlives the window that uses it.
    DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<MainAppWindow> window;
};
} // namespace x30417_ui
