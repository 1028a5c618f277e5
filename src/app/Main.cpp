#include "PellixLibrarianApplication.h"

#include "platform/instance/CZTRInstanceHandOver.h"
#include "ui/MessageLoop.h"

namespace juce
{
// The command line as the framework keeps it (juce_ApplicationBase.cpp).
extern int juce_argc;
extern const char* const* juce_argv;
} // namespace juce

JUCE_CREATE_APPLICATION_DEFINE(pellixLibrarianApplication)

int main(int argc, char* argv[])
{
    // One librarian per user. Decided before the application object exists,
    // so that a launch which only hands its files over starts no MIDI thread
    // and no device search.
    auto instance = CZTRInstanceHandOver::claimOrHandOver(CZTRInstanceHandOver::argumentsOf(argc, argv));
    if (instance.outcome == CZTRInstanceHandOver::Outcome::handedOver)
        return 0;
    pellixLibrarianApplication::adoptInstanceServer(std::move(instance.server));

    // What juce::JUCEApplicationBase::main does, with our own message loop.
    // The framework takes a set creation function as the sign of a standalone
    // application (its quit and its Ctrl+C handling depend on it).
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    juce::juce_argc = argc;
    juce::juce_argv = argv;
    juce::ScopedJuceInitialiser_GUI framework;
    const auto application = std::unique_ptr<juce::JUCEApplicationBase>(juce::JUCEApplicationBase::createInstance());
    if (application->initialiseApp())
        ui::runApplicationLoop();
    return application->shutdownApp();
}
