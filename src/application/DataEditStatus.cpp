#include "application/DataEditStatus.h"

namespace application
{
DataEditStatus::~DataEditStatus() { cancelPendingUpdate(); }

void DataEditStatus::setEdited()
{
    if (edited)
        return;
    edited = true;
    triggerAsyncUpdate();
}

void DataEditStatus::clearEdited()
{
    if (! edited)
        return;
    edited = false;
    triggerAsyncUpdate();
}

void DataEditStatus::handleAsyncUpdate()
{
    notifyListeners([this](DataEditStatusListener& listener) { listener.dataEditStatusChanged(edited); });
}
} // namespace application
