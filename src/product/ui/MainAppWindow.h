#pragma once

#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"
#include "application/PreferencesDataChangeBroadcaster.h"
#include "product/ui/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The application's document window. Its title names the library's file
    ("Untitled" without one) and marks unsaved changes; closing it is a quit
    request. */
class MainAppWindow : public juce::DocumentWindow,
                      public application::DataEditStatusListener,
                      public application::LastSavedFileStatusListener,
                      private application::PreferencesDataChangeBroadcasterObserver
{
public:
    MainAppWindow();
    ~MainAppWindow() override;

    void closeButtonPressed() override;
    void resized() override;
    void moved() override;

    static constexpr int storedWidth = 940;
    static constexpr int storedHeight = 485;

    /** The window's height that shows all 14 rows of the list at a row
        height: the menu bar, the header, the list's header and the rows
        (storedHeight at the default row height of 25). */
    static int heightForRows(int rowHeight) noexcept;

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
    /** Grows the window to show every row at the row height of the
        preferences, and back to where it opened for smaller rows. */
    void fitRows();
    void preferencesDataChanged() override { fitRows(); }

    juce::Rectangle<int> savedBounds;
    bool atStoredPosition = false;
    int openedHeight = 0; ///< the height it opened with, before any growing for the rows
    x30417_ui::DefaultLookAndFeel ownLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainAppWindow)
};
