#pragma once

namespace x30417_application
{
class StartupInterfaceSteps;

/** Creates the global objects of the data model in the application's start-up
    order. They are deleted at shut-down in the reverse order, so an object is
    always gone before the objects it was created after. The interface steps,
    when given, create the menus in their place. Message thread only. */
void createSingletonsInStartupOrder(StartupInterfaceSteps* interfaceSteps = nullptr);
} // namespace x30417_application
