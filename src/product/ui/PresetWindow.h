#pragma once

#include "data/Singleton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace x30417_ui
{
/** The window of the installed presets, beside the main window. It remembers
    its place and size; its close button asks the manager to delete it. */
class PresetWindow : public juce::DocumentWindow
{
public:
    PresetWindow();
    ~PresetWindow() override;

    void resized() override;
    void moved() override;
    void closeButtonPressed() override;

    juce::Rectangle<int> getSavedBounds() const noexcept { return savedBounds; }

private:
    void restoreBounds();

    juce::Rectangle<int> savedBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetWindow)
};

/** Opens the preset window at start-up (while the preferences say so) and
    deletes it after its close button, remembering that it was closed.
    Message thread only. */
class PresetWindowManager : public Singleton<PresetWindowManager>,
                            private juce::AsyncUpdater,
                            public juce::DeletedAtShutdown
{
public:
    ~PresetWindowManager() override;

    /** Opens the window, or brings it to the front when it is open;
        "ShowPresetWindow" becomes true. */
    void openWindow();
    /** Deletes the window after the event that asked has returned;
        "ShowPresetWindow" becomes false. */
    void requestClose() { triggerAsyncUpdate(); }
    /** Deletes the window at once, at shut-down; the preference stays. */
    void closeWindowNow() { window.reset(); }
    PresetWindow* getWindow() const noexcept { return window.get(); }
    /** Opens the window (or brings it forward) on the preset of this DataID,
        as after an import. */
    void showPreset(const juce::String& dataId);

private:
    friend class Singleton<PresetWindowManager>;
    /** Shows every imported preset while it lives. */
    PresetWindowManager();

    void handleAsyncUpdate() override;

    std::unique_ptr<PresetWindow> window;
};
} // namespace x30417_ui
