/*
 * Sets up the librarian's global state in the constructor and takes it down in the destructor. The
 * language and the services are in place before the core starts, and the global objects are
 * deleted before the service installation goes.
 */
#include "StartedLibrarian.h"

namespace pellix_test
{
StartedLibrarian::StartedLibrarian(const x30417_application::ApplicationServices& services,
                                   CZTRResource::Table language,
                                   x30417_application::StartupInterfaceSteps* interfaceSteps)
{
    CZTRResource::getInstance()->loadTable(language);
    installation = std::make_unique<x30417_application::ScopedServiceInstallation>(services);
    x30417_application::startLibrarianCore({}, interfaceSteps);
    drainMessageQueue(); // the start-up's own notifications are delivered before the test goes on
}

StartedLibrarian::~StartedLibrarian()
{
    // Pending messages are delivered while the objects they may refer to still exist.
    drainMessageQueue();
    juce::DeletedAtShutdown::deleteAll();
    installation.reset();
    juce::LocalisedStrings::setCurrentMappings(nullptr);
}
} // namespace pellix_test
