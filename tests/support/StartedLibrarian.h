#pragma once

#include "TestSupport.h"
#include "platform/CZTRResource.h"
#include "product/application/ApplicationServices.h"
#include "product/application/ApplicationStartup.h"

namespace pellix_test
{
/** The librarian started as the application starts it, on the services given
    (fakes), in one language, with its own fresh preferences and preset
    folder. When it goes, every global object is deleted and every service
    installation is put back. */
class StartedLibrarian
{
public:
    explicit StartedLibrarian(const x30417_application::ApplicationServices& services,
                              CZTRResource::Table language = CZTRResource::Table::English,
                              x30417_application::StartupInterfaceSteps* interfaceSteps = nullptr);
    ~StartedLibrarian();

    juce::File getApplicationFolder() const { return folder.getApplicationFolder(); }
    juce::File getBackupsFolder() const { return folder.getBackupsFolder(); }

private:
    /** Deletes the global objects of any earlier run before the folder
        changes, so that none of them saves itself into the new one. */
    struct NoGlobalObjects
    {
        NoGlobalObjects() { juce::DeletedAtShutdown::deleteAll(); }
    };

    NoGlobalObjects noGlobalObjects;
    ScopedApplicationDataFolder folder;
    std::unique_ptr<x30417_application::ScopedServiceInstallation> installation;
};
} // namespace pellix_test
