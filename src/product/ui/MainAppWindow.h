#pragma once

#include "application/DataEditStatus.h"
#include "application/LastSavedFileStatus.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

    /** Application name, " - ", the file's name (after the platform's last
        separator) or "Untitled", and "*" while there are unsaved changes. */
    void updateTitle();
    void dataEditStatusChanged(bool) override { updateTitle(); }
    void lastSavedFileChanged(const juce::String&) override { updateTitle(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainAppWindow)
};
