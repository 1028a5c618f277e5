#pragma once

#include "data/Singleton.h"
#include "product/menu/ApplicationMenuCommands.h"
#include "product/ui/DefaultLookAndFeel.h"
#include "ui/DesktopRepaint.h"
#include "ui/ModalDialogState.h"
#include "ui/SelectedProgramStatus.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace x30417_menu
{
/** Owns the command manager through which the menu bar, the shortcuts and the
    header buttons reach the commands, and is the menu bar's model: File, Edit,
    Send/Recv. and Option. The commands are re-evaluated whenever the
    selection, the modal-dialog state or the undo history changes. Message
    thread only. */
class ApplicationMenuManager : public Singleton<ApplicationMenuManager>,
                               public ui::SelectedProgramStatusObserver,
                               public ui::ModalDialogStateObserver,
                               public juce::ChangeListener,
                               public juce::MenuBarModel,
                               public juce::DeletedAtShutdown
{
public:
    ~ApplicationMenuManager() override;

    juce::ApplicationCommandManager& getCommandManager() noexcept { return commandManager; }
    /** The look of the menus, for the other menus of the librarian (the list's). */
    juce::LookAndFeel& getMenuLookAndFeel() noexcept { return menuLookAndFeel; }

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected(int, int) override {}
    /** A closed menu can leave its picture on our windows where no window
        manager repaints them (a dialog opened from it covers the rest). */
    void menuBarActivated(bool isActive) override
    {
        if (! isActive)
            ui::repaintDesktopWindowsSoon();
    }

    void selectedProgramStatusChanged() override { commandManager.commandStatusChanged(); }
    void modalDialogStateChanged() override { commandManager.commandStatusChanged(); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { commandManager.commandStatusChanged(); }

private:
    friend class Singleton<ApplicationMenuManager>;
    ApplicationMenuManager();

    juce::ApplicationCommandManager commandManager;
    ApplicationMenuCommands commands;
    x30417_ui::DefaultLookAndFeel menuLookAndFeel;
};
} // namespace x30417_menu
