#include "PellixLibrarianApplication.h"

#include "platform/instance/CZTRInstanceHandOver.h"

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

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main(argc, const_cast<const char**>(argv));
}
