#pragma once

#include "platform/instance/CZTRInstanceListener.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

/** One librarian per user on Windows: a second launch hands its command line
    to the first over a named pipe and quits.

    Both names carry the user's SID, and both objects are open to that user
    only:
    - a mutex "Local\<base>-<SID>" (the session's own namespace): whoever
      created it is the first librarian, which keeps it for its whole life;
    - a pipe "\\.\pipe\<base>-<SID>-<session>", one instance, made by the first
      librarian with FILE_FLAG_FIRST_PIPE_INSTANCE, so that nobody who made
      the name first can serve it to us; a second launch also checks that the
      process serving the pipe runs as the same user before it sends anything.

    The message is CZTRInstanceMessage's, with file arguments made absolute
    against the second launch's working folder; the first answers one byte
    (acknowledgement) once it has the whole message. */
class CZTRPipeHandOver
{
public:
    struct Options
    {
        /** The names' common beginning; tests use their own. */
        std::wstring baseName = L"pellix-t9-librarian";
        /** How long a second launch keeps trying while the first exists but
            does not acknowledge (it may not listen yet, or serve another). */
        int connectWindowMs = 3000;
        /** How long one attempt waits for the acknowledgement. */
        int acknowledgementTimeoutMs = 3000;
        /** How long the first librarian gives one client to send its message. */
        int connectionDeadlineMs = 2000;
    };

    static CZTRInstanceClaim::Result claimOrHandOver(const juce::StringArray& arguments);
    static CZTRInstanceClaim::Result claimOrHandOver(const juce::StringArray& arguments, const Options& options);

    /** The arguments with every file argument made absolute: an argument that
        is not an option (does not begin with "-"), is not empty and is not
        already absolute ("C:\...", "\\server\...") is taken relative to
        currentDirectory; "\name" is on currentDirectory's drive. The value
        after "-NS" is left as it is. */
    static juce::StringArray makeArgumentsAbsolute(const juce::StringArray& arguments,
                                                   const juce::String& currentDirectory);
};
