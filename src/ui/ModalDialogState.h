#pragma once

#include "data/ListenerHolder.h"
#include "data/Singleton.h"

#include <juce_events/juce_events.h>

namespace ui
{
class ModalDialogStateObserver
{
public:
    virtual ~ModalDialogStateObserver() = default;
    virtual void modalDialogStateChanged() = 0;
};

/** Whether a modal dialog of the librarian is on screen. While it is, commands
    are disabled and drops, command lines and further dialogs are refused.
    Observers are told asynchronously and coalesced. Message thread only. */
class ModalDialogState : public Singleton<ModalDialogState>,
                         public ListenerHolder<ModalDialogStateObserver>,
                         private juce::AsyncUpdater,
                         public juce::DeletedAtShutdown
{
public:
    ~ModalDialogState() override;

    bool isShowing() const noexcept { return showing; }
    /** Sets the flag and requests a call of every observer. */
    void setShowing(bool isNowShowing);

private:
    friend class Singleton<ModalDialogState>;
    ModalDialogState() = default;

    void handleAsyncUpdate() override;

    bool showing = false;
};

/** Marks a modal dialog as showing for the lifetime of the scope. Only the
    outermost scope switches the state; an inner one finds wasAlreadyShowing()
    true and its owner must then show nothing. */
class ModalDialogScope
{
public:
    ModalDialogScope();
    ~ModalDialogScope();

    bool wasAlreadyShowing() const noexcept { return alreadyShowing; }

    ModalDialogScope(const ModalDialogScope&) = delete;
    ModalDialogScope& operator=(const ModalDialogScope&) = delete;

private:
    bool alreadyShowing;
};
} // namespace ui
