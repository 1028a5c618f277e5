#pragma once

#include "product/action/LibraryAction.h"

namespace x30417_action
{
/** Replaces all 14 slots of the library. */
class SetLibraryDataAction : public LibraryAction
{
public:
    explicit SetLibraryDataAction(const x30417_data::LibraryData& newLibrary);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 3872; }

private:
    static void copySlots(const x30417_data::LibraryData& from, x30417_data::LibraryData& to);

    x30417_data::LibraryData newLibrary;
    x30417_data::LibraryData before; // taken on each perform
};
} // namespace x30417_action
