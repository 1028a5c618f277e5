#pragma once

#include "platform/instance/CZTRInstanceServer.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

/** One librarian per user: a second launch hands its command line to the
    first and quits.

    The channel is a private folder of the user's:
    `$XDG_RUNTIME_DIR/pellix-t9-librarian` when XDG_RUNTIME_DIR is an absolute
    path, `/tmp/pellix-t9-librarian-<uid>` otherwise. It is created with mode
    0700; an existing one is used only when it is a real directory (not a
    symbolic link) owned by the user with no permissions for group or others.
    Inside are a lock file ("lock", taken with flock: whoever holds it is the
    first instance) and the first instance's Unix stream socket ("socket").

    Called from main() before any JUCE application object exists:

        auto instance = CZTRInstanceHandOver::claimOrHandOver(CZTRInstanceHandOver::argumentsOf(argc, argv));
        if (instance.outcome == CZTRInstanceHandOver::Outcome::handedOver)
            return 0;
        // firstInstance: keep instance.server alive for the rest of the
        // process and start it once the message thread runs; noChannel: run
        // as a first instance that nobody can reach.

    Every function is safe to call from any thread, but claimOrHandOver reads
    the environment and the current directory, so main() is the place. */
class CZTRInstanceHandOver
{
public:
    enum class Outcome
    {
        firstInstance, ///< the server is set: this process holds the channel
        handedOver,    ///< the first instance acknowledged the arguments: exit with status 0
        noChannel      ///< no usable channel, or nobody acknowledged in time: run as a first instance
                       ///< without hand-over
    };

    struct Result
    {
        Outcome outcome = Outcome::noChannel;
        /** Only for firstInstance: listening already (clients wait in the
            queue), serving once started. Holds the lock while it lives. */
        std::unique_ptr<CZTRInstanceServer> server;
    };

    struct Options
    {
        /** The channel folder; empty: the user's own (defaultChannelFolder()). */
        std::string channelFolder;
        /** How long a second launch keeps trying while the lock is held but
            nobody acknowledges (the first may not listen or serve yet, or be
            busy with other clients). */
        int connectWindowMs = 3000;
        /** How long one attempt waits for the acknowledgement. */
        int acknowledgementTimeoutMs = 3000;
        /** The user a first instance serves; unset: this process's effective
            user. Tests set another to see a peer refused. */
        std::optional<uid_t> expectedPeerUid;
        CZTRInstanceServer::Limits limits;
    };

    /** Either takes the channel (firstInstance, with a listening server) or
        hands the arguments to the instance holding it (handedOver); relative
        file arguments are made absolute against the current directory first.
        When two launches race, exactly one becomes the first. A socket file
        left behind by a crashed first instance is replaced. */
    static Result claimOrHandOver(const juce::StringArray& arguments);
    static Result claimOrHandOver(const juce::StringArray& arguments, const Options& options);

    enum class SendResult
    {
        acknowledged,
        refused,    ///< connected, but the message was not acknowledged
        unreachable ///< no socket there, nobody listening, or no permission
    };

    /** One attempt: sends the arguments as they are to a socket and waits for
        the acknowledgement until the time-out. */
    static SendResult sendTo(const std::string& socketPath, const juce::StringArray& arguments, int timeoutMs);

    /** The arguments with every file argument made absolute: an argument that
        is not an option (does not begin with "-"), is not empty and is not
        already absolute is taken relative to currentDirectory. The value after
        "-NS" is left as it is. Nothing changes when currentDirectory is empty. */
    static juce::StringArray makeArgumentsAbsolute(const juce::StringArray& arguments,
                                                   const juce::String& currentDirectory);

    /** main()'s arguments without the program name; bytes that are not
        well-formed UTF-8 read as in text::fromUntrustedUtf8. */
    static juce::StringArray argumentsOf(int argc, const char* const* argv);

    /** The channel folder for a value of XDG_RUNTIME_DIR (nullptr: unset) and a user. */
    static std::string channelFolderFor(const char* runtimeDirectory, uid_t uid);
    /** The channel folder of this process's user and environment. */
    static std::string defaultChannelFolder();

    static constexpr const char* lockFileName = "lock";
    static constexpr const char* socketFileName = "socket";
};
