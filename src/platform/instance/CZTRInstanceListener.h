#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/** The first librarian's end of the hand-over: it delivers the command lines
    that later launches of the same user hand over, each as the argument list
    it was, with file arguments already absolute. Each system has its own
    channel behind it (a Unix socket, a named pipe). */
class CZTRInstanceListener
{
public:
    /** Called on the listener's own thread, never on the message thread: the
        application hands the arguments on itself. It must return promptly,
        must not throw and must not destroy the listener. */
    using Delivery = std::function<void(const juce::StringArray& arguments)>;

    virtual ~CZTRInstanceListener() = default;

    /** Starts delivering; launches that came before are served then. Once
        only: false when already started or when it could not start. */
    virtual bool start(Delivery delivery) = 0;
};

/** What main() decides before the application exists: one librarian per
    user, and a second launch hands its command line to the first and quits. */
namespace CZTRInstanceClaim
{
enum class Outcome
{
    firstInstance, ///< the listener is set: keep it for the rest of the process
    handedOver,    ///< the first librarian took the arguments: exit with status 0
    noChannel      ///< nobody can be reached and nobody can reach us: run alone
};

struct Result
{
    Outcome outcome = Outcome::noChannel;
    std::unique_ptr<CZTRInstanceListener> listener;
};

/** Takes the user's channel or hands main()'s arguments (read as the system's
    command line, see CZTRProcess::arguments) to the librarian holding it. */
Result claimOrHandOver(int argc, const char* const* argv);
} // namespace CZTRInstanceClaim
