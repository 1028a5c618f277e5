#pragma once

#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "product/ui/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The application's document window. Its title names the library's file
    ("Untitled" without one) and marks unsaved changes; closing it is a quit
    request. */
class MainAppWindow : public juce::DocumentWindow,
                      public application::DataEditStatusListener,
                      public application::LastSavedFileStatusListener
{
public:
    MainAppWindow();
    ~MainAppWindow() override;

    void closeButtonPressed() override;
    void resized() override;
    void moved() override;

    static constexpr int storedWidth = 940;
    static constexpr int storedHeight = 485;

    /** Where a window with a stored position opens: (x, y) at the fixed
        stored size, unless x or y is negative or the title bar would be on
        no display, in which case it opens centred (nullopt). */
    static std::optional<juce::Rectangle<int>>
    boundsForStoredPosition(int x, int y, const juce::Array<juce::Rectangle<int>>& displays);
    /** The bounds written to the preferences when the window closes; zero
        until it is first moved or resized. */
    juce::Rectangle<int> getSavedBounds() const noexcept { return savedBounds; }
    /** True when it opened where it was last time, false when it was centred. */
    bool openedAtStoredPosition() const noexcept { return atStoredPosition; }

    /** Application name, " - ", the file's name (after the platform's last
        separator) or "Untitled", and "*" while there are unsaved changes. */
    void updateTitle();
    void dataEditStatusChanged(bool) override { updateTitle(); }
    void lastSavedFileChanged(const juce::String&) override { updateTitle(); }

private:
    void restoreBounds();

    juce::Rectangle<int> savedBounds;
    bool atStoredPosition = false;
    x30417_ui::DefaultLookAndFeel ownLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainAppWindow)
};
