// A launch of the librarian's hand-over, without the librarian, for the
// hand-over tests:
//   instance-tool ARGS...                 claims the channel with ARGS, like the librarian's main():
//                                         prints "first" and then every argument list it receives,
//                                         one list a line, the arguments separated by tabs, until
//                                         SIGTERM or the end of standard input; or prints
//                                         "handed over" (or "no channel") and exits 0
//   instance-tool --send-to=SOCKET ARGS... sends ARGS to a socket once and prints "acknowledged",
//                                         "refused" or "unreachable" (exit 0 only for acknowledged)
#include "platform/instance/CZTRInstanceHandOver.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace
{
std::mutex outputLock;

void printLine(const juce::String& line)
{
    const std::lock_guard<std::mutex> guard(outputLock);
    std::printf("%s\n", line.toRawUTF8());
    std::fflush(stdout);
}

int sendOnce(const char* socketPath, const juce::StringArray& arguments)
{
    const auto result = CZTRInstanceHandOver::sendTo(socketPath, arguments, 3000);
    using SendResult = CZTRInstanceHandOver::SendResult;
    printLine(result == SendResult::acknowledged ? "acknowledged"
              : result == SendResult::refused    ? "refused"
                                                 : "unreachable");
    return result == SendResult::acknowledged ? 0 : 1;
}

/** Until SIGTERM (or SIGINT) arrives or standard input ends. */
void waitForTheEnd(int signals)
{
    for (;;)
    {
        pollfd entries[] = {{STDIN_FILENO, POLLIN, 0}, {signals, POLLIN, 0}};
        if (::poll(entries, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (entries[1].revents != 0)
            return;
        if (entries[0].revents != 0)
        {
            char buffer[256];
            const auto got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
                return;
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    constexpr const char* sendOption = "--send-to=";
    if (argc >= 2 && std::strncmp(argv[1], sendOption, std::strlen(sendOption)) == 0)
        return sendOnce(argv[1] + std::strlen(sendOption), CZTRInstanceHandOver::argumentsOf(argc - 1, argv + 1));

    // The signals go to a descriptor, blocked in every thread started from here on.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    if (::pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr) != 0)
        return 2;
    const int signals = ::signalfd(-1, &stopSignals, SFD_CLOEXEC);
    if (signals < 0)
        return 2;

    auto instance = CZTRInstanceHandOver::claimOrHandOver(CZTRInstanceHandOver::argumentsOf(argc, argv));
    switch (instance.outcome)
    {
    case CZTRInstanceHandOver::Outcome::handedOver:
        printLine("handed over");
        return 0;
    case CZTRInstanceHandOver::Outcome::noChannel:
        printLine("no channel");
        return 0;
    case CZTRInstanceHandOver::Outcome::firstInstance:
        break;
    }

    printLine("first");
    if (! instance.server->start([](const juce::StringArray& arguments) { printLine(arguments.joinIntoString("\t")); }))
        return 2;
    waitForTheEnd(signals);
    instance.server.reset();
    ::close(signals);
    return 0;
}
