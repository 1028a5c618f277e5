/*
 * Keeps one shared flag, set and cleared by the outermost scope, and tells observers of it later
 * from the message loop.
 */
#include "ui/ModalDialogState.h"

namespace ui
{
ModalDialogState::~ModalDialogState() { cancelPendingUpdate(); }

void ModalDialogState::setShowing(bool isNowShowing)
{
    showing = isNowShowing;
    triggerAsyncUpdate();
}

void ModalDialogState::handleAsyncUpdate()
{
    notifyListeners([](ModalDialogStateObserver& observer) { observer.modalDialogStateChanged(); });
}

ModalDialogScope::ModalDialogScope() : alreadyShowing(ModalDialogState::getInstance()->isShowing())
{
    if (! alreadyShowing)
        ModalDialogState::getInstance()->setShowing(true);
}

ModalDialogScope::~ModalDialogScope()
{
    // A scope that outlives the shared state must not create it anew.
    if (! alreadyShowing)
        if (auto* state = ModalDialogState::getInstanceWithoutCreating())
            state->setShowing(false);
}
} // namespace ui
