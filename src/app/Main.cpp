#include "PellixLibrarianApplication.h"

#include "platform/CZTRMessageLoop.h"
#include "platform/CZTRProcess.h"
#include "platform/instance/CZTRInstanceListener.h"

#if ! JUCE_WINDOWS
namespace juce
{
// The command line as the framework keeps it (juce_ApplicationBase.cpp). On
// Windows it reads the system's wide command line itself.
extern int juce_argc;
extern const char* const* juce_argv;
} // namespace juce
#endif

JUCE_CREATE_APPLICATION_DEFINE(pellixLibrarianApplication)

int main(int argc, char* argv[])
{
    // What the librarian writes for whoever drives or helps it (the prompts'
    // log, the debug trace) reads the same on every system: UTF-8 lines.
    CZTRProcess::writeUtf8Output();

    // One librarian per user. Decided before the application object exists,
    // so that a launch which only hands its files over starts no MIDI thread
    // and no device search.
    auto instance = CZTRInstanceClaim::claimOrHandOver(argc, argv);
    if (instance.outcome == CZTRInstanceClaim::Outcome::handedOver)
        return 0;
    pellixLibrarianApplication::adoptInstanceListener(std::move(instance.listener));

    // What juce::JUCEApplicationBase::main does, with our own message loop.
    // The framework takes a set creation function as the sign of a standalone
    // application (its quit and its Ctrl+C handling depend on it).
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
#if ! JUCE_WINDOWS
    juce::juce_argc = argc;
    juce::juce_argv = argv;
#endif
    juce::ScopedJuceInitialiser_GUI framework;
    const auto application = std::unique_ptr<juce::JUCEApplicationBase>(juce::JUCEApplicationBase::createInstance());
    if (application->initialiseApp())
        CZTRMessageLoop::runApplicationLoop();
    return application->shutdownApp();
}
