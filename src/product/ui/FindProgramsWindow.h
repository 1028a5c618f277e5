#pragma once

#include "data/Singleton.h"
#include "product/find/CollectionScanner.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class FindProgramsComponent;

namespace x30417_ui
{
/** The Find Programs window: not modal, one at a time. It remembers its place
    and size as the preset window does; its close button asks the manager to
    delete it. */
class FindProgramsWindow : public juce::DocumentWindow
{
public:
    FindProgramsWindow(x30417_find::CollectionScanner& scanner, const juce::File& lookIn);
    ~FindProgramsWindow() override;

    void resized() override;
    void moved() override;
    void closeButtonPressed() override;
    /** The window itself never keeps the keyboard: the search field takes it. */
    void focusGained(FocusChangeType) override;

    FindProgramsComponent& getContent() const;
    /** Comes to the front with the keyboard in the search field. */
    void takeKeyboard();

private:
    juce::Rectangle<int> savedBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FindProgramsWindow)
};

/** Opens the Find Programs window (or brings it forward) and keeps, for the
    whole run, what its scans read, so that a scan again reads only the files
    that changed. Message thread only. */
class FindProgramsWindowManager : public Singleton<FindProgramsWindowManager>,
                                  private juce::AsyncUpdater,
                                  public juce::DeletedAtShutdown
{
public:
    ~FindProgramsWindowManager() override;

    /** Opens the window on the files under the user's home folder, where the
        file browser looks. */
    void openWindow();
    void requestClose() { triggerAsyncUpdate(); }
    void closeWindowNow() { window.reset(); }
    FindProgramsWindow* getWindow() const noexcept { return window.get(); }

private:
    friend class Singleton<FindProgramsWindowManager>;
    FindProgramsWindowManager() = default;
    void handleAsyncUpdate() override { window.reset(); }

    x30417_find::CollectionScanner scanner;
    std::unique_ptr<FindProgramsWindow> window;
};
} // namespace x30417_ui
