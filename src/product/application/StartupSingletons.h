#pragma once

namespace x30417_application
{
/** Creates the global objects of the data model in the application's start-up
    order. They are deleted at shut-down in the reverse order, so an object is
    always gone before the objects it was created after. Message thread only. */
void createSingletonsInStartupOrder();
} // namespace x30417_application
