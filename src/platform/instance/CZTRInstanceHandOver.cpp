/*
 * Decides whether this process is the first instance by trying a file lock, and otherwise sends
 * its arguments to the lock's holder over a Unix socket. claimOrHandOver prepares the folder, the
 * lock file and the encoded message, then alternates between lock and send until one succeeds or
 * the time window ends. The lock comes before the socket, because only its holder may remove and
 * rebind the socket file. A first instance's lock and listening socket move into the server
 * object, which keeps the claim alive after the call returns.
 */
#include "platform/instance/CZTRInstanceHandOver.h"

#include "platform/CZTRProcess.h"
#include "platform/Utf8Text.h"
#include "platform/instance/CZTRInstanceMessage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using instance_socket::Clock;
using instance_socket::UniqueFd;

namespace
{
constexpr const char* folderName = "pellix-t9-librarian";
constexpr auto retryPause = std::chrono::milliseconds(50);

/** Creates the channel folder or accepts an existing one that only this user
    can use; its open descriptor, or none. */
UniqueFd openChannelFolder(const std::string& folder)
{
    // An existing name is no failure yet: it may be this user's folder from an earlier run, which
    // the checks below decide.
    const bool created = ::mkdir(folder.c_str(), 0700) == 0;
    if (! created && errno != EEXIST)
        return {};
    // The later checks look at this descriptor and not at the path, so they hold for the same
    // folder in which the lock file is opened. O_NOFOLLOW makes a symbolic link under this name
    // fail.
    UniqueFd directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (! directory)
        return {};
    // The umask can take bits away from the mode given to mkdir; this sets exactly 0700.
    if (created && ::fchmod(directory.get(), 0700) != 0)
        return {};
    struct stat status
    {
    };
    // Any bit for group or others refuses the folder: 0755 & 077 leaves 055, while 0700 & 077
    // leaves 0.
    if (::fstat(directory.get(), &status) != 0 || ! S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & 077) != 0)
        return {};
    return directory;
}

// Fills in a socket address, or returns false when the path is empty or too long. The copy takes
// the terminating zero along, one byte more than path.size(), so the length limit has to leave
// room for it.
bool makeAddress(const std::string& path, sockaddr_un& address)
{
    if (path.empty() || path.size() > instance_socket::maxSocketPathLength())
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

/** A listening socket in place of whatever the socket file was: called with
    the lock held, so any socket file there is a crashed instance's. */
UniqueFd listenAt(int directory, const std::string& path)
{
    sockaddr_un address{};
    if (! makeAddress(path, address))
        return {};
    // bind fails while a file of that name exists, even when nobody listens on it any more. ENOENT
    // is the normal case after a clean start.
    if (::unlinkat(directory, CZTRInstanceHandOver::socketFileName, 0) != 0 && errno != ENOENT)
        return {};
    UniqueFd listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (! listening || ::bind(listening.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listening.get(), SOMAXCONN) != 0)
        return {};
    return listening;
}

std::vector<std::string> toUtf8(const juce::StringArray& arguments)
{
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(arguments.size()));
    for (const auto& argument : arguments)
        result.emplace_back(argument.toStdString());
    return result;
}

juce::String workingDirectory()
{
    // getcwd allocates the buffer itself when given a null pointer and size 0, hence the release
    // with free. A failure gives an empty string, which makes makeArgumentsAbsolute leave the
    // arguments unchanged.
    std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
    return path != nullptr ? text::fromUntrustedUtf8(path.get()) : juce::String();
}

CZTRInstanceHandOver::SendResult sendMessage(const std::string& socketPath, const std::vector<std::uint8_t>& message,
                                             int timeoutMs)
{
    using SendResult = CZTRInstanceHandOver::SendResult;
    // One deadline covers connecting, sending and waiting for the answer together, so a slow step
    // leaves less time for the next. Failures up to the connection count as unreachable, later
    // ones as refused.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    sockaddr_un address{};
    if (! makeAddress(socketPath, address))
        return SendResult::unreachable;
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (! socket)
        return SendResult::unreachable;
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        if (errno != EINPROGRESS || ! instance_socket::waitFor(socket.get(), POLLOUT, deadline))
            return SendResult::unreachable;
        // A writable socket only means that the connection attempt has ended; SO_ERROR tells
        // whether it succeeded.
        int error = 0;
        socklen_t size = sizeof(error);
        if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return SendResult::unreachable;
    }

    std::size_t sent = 0;
    while (sent < message.size())
    {
        // May take only part of the message, so the loop goes on from the bytes already sent.
        // Without MSG_NOSIGNAL, a peer that closed early would end this process with SIGPIPE.
        const auto result = ::send(socket.get(), message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (result > 0)
            sent += static_cast<std::size_t>(result);
        else if (result < 0 && errno == EINTR)
            continue;
        else if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            if (! instance_socket::waitFor(socket.get(), POLLOUT, deadline))
                return SendResult::refused;
        }
        else
            return SendResult::refused;
    }
    // The end of what we send tells the server the message is complete.
    if (::shutdown(socket.get(), SHUT_WR) != 0)
        return SendResult::refused;

    for (;;)
    {
        if (! instance_socket::waitFor(socket.get(), POLLIN, deadline))
            return SendResult::refused;
        std::uint8_t answer = 0;
        const auto got = ::read(socket.get(), &answer, 1);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // A read of 0 bytes, when the peer closed without answering, counts as refused just like a
        // wrong byte.
        return got == 1 && answer == CZTRInstanceServer::acknowledgement ? SendResult::acknowledged
                                                                         : SendResult::refused;
    }
}
} // namespace

CZTRInstanceHandOver::Result CZTRInstanceHandOver::claimOrHandOver(const juce::StringArray& arguments)
{
    return claimOrHandOver(arguments, Options());
}

CZTRInstanceHandOver::Result CZTRInstanceHandOver::claimOrHandOver(const juce::StringArray& arguments,
                                                                   const Options& options)
{
    Result result;
    const auto folder = options.channelFolder.empty() ? defaultChannelFolder() : options.channelFolder;
    const auto socketPath = folder + "/" + socketFileName;
    // Checked before anything is created, so a path too long for a socket leaves no folder behind.
    // The result still says noChannel, as on every early return below.
    if (socketPath.size() > instance_socket::maxSocketPathLength())
        return result;
    const auto directory = openChannelFolder(folder);
    if (! directory)
        return result;
    // O_CLOEXEC matters for the lock: a program started from here would otherwise inherit the
    // descriptor and keep the lock held after this process ends.
    UniqueFd lock(::openat(directory.get(), lockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (! lock)
        return result;

    // Encoded before the first attempt: the arguments are the same for all.
    const auto message = CZTRInstanceMessage::encode(toUtf8(makeArgumentsAbsolute(arguments, workingDirectory())));
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.connectWindowMs);
    for (;;)
    {
        // Tried anew in every round, so when the holder quits or crashes while this launch is
        // waiting, this launch becomes the first instance.
        if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0)
        {
            auto listening = listenAt(directory.get(), socketPath);
            if (! listening)
                return result; // closing the lock file releases the lock
            result.outcome = Outcome::firstInstance;
            // The server takes over the lock's descriptor; were it left in this function,
            // returning would release the lock and let a second launch claim the channel.
            result.server.reset(new CZTRInstanceServer(std::move(lock), std::move(listening), socketPath,
                                                       options.expectedPeerUid.value_or(::geteuid()), options.limits));
            return result;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return result;
        // Tested only after the lock turned out to be taken, so arguments too long to encode do
        // not stop a process from becoming the first instance.
        if (! message)
            return result; // too long to hand over
        if (sendMessage(socketPath, *message, options.acknowledgementTimeoutMs) == SendResult::acknowledged)
        {
            result.outcome = Outcome::handedOver;
            return result;
        }
        // Checked after an attempt, so there is at least one. With the default options the last
        // attempt can start at about 3000 ms and wait another 3000 ms, about 6 seconds in all.
        if (Clock::now() >= deadline)
            return result;
        std::this_thread::sleep_for(retryPause);
    }
}

CZTRInstanceHandOver::SendResult CZTRInstanceHandOver::sendTo(const std::string& socketPath,
                                                              const juce::StringArray& arguments, int timeoutMs)
{
    // Unlike claimOrHandOver, this neither makes paths absolute nor retries. Arguments that cannot
    // be encoded return refused without a connection.
    const auto message = CZTRInstanceMessage::encode(toUtf8(arguments));
    return message ? sendMessage(socketPath, *message, timeoutMs) : SendResult::refused;
}

juce::StringArray CZTRInstanceHandOver::makeArgumentsAbsolute(const juce::StringArray& arguments,
                                                              const juce::String& currentDirectory)
{
    juce::StringArray result;
    const auto base = currentDirectory.endsWithChar('/') ? currentDirectory : currentDirectory + "/";
    for (int index = 0; index < arguments.size(); ++index)
    {
        const auto& argument = arguments[index];
        // The value is copied along with its option and skipped, so it is never taken for a file
        // name. As the last argument, "-NS" stands alone.
        if (argument == "-NS")
        {
            result.add(argument);
            if (index + 1 < arguments.size())
                result.add(arguments[++index]);
            continue;
        }
        if (argument.isEmpty() || argument.startsWithChar('-') || argument.startsWithChar('/') ||
            ! currentDirectory.startsWithChar('/'))
        {
            result.add(argument);
            continue;
        }
        auto relative = argument;
        // In "/home/u", "./a" becomes "/home/u/a", and "." or "./" becomes "/home/u" itself. A
        // leading "../" is kept, so "../a" gives "/home/u/../a".
        while (relative.startsWith("./"))
            relative = relative.substring(2).trimCharactersAtStart("/");
        result.add(relative.isEmpty() || relative == "." ? currentDirectory : base + relative);
    }
    return result;
}

juce::StringArray CZTRInstanceHandOver::argumentsOf(int argc, const char* const* argv)
{
    return CZTRProcess::arguments(argc, argv);
}

// "/run/user/1000/" gives "/run/user/1000/pellix-t9-librarian". An unset, empty or relative value
// falls back to "/tmp", where the user's number keeps the folders of different users apart.
std::string CZTRInstanceHandOver::channelFolderFor(const char* runtimeDirectory, uid_t uid)
{
    if (runtimeDirectory != nullptr && runtimeDirectory[0] == '/')
    {
        std::string folder(runtimeDirectory);
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return (folder == "/" ? folder : folder + "/") + folderName;
    }
    return std::string("/tmp/") + folderName + "-" + std::to_string(uid);
}

std::string CZTRInstanceHandOver::defaultChannelFolder()
{
    return channelFolderFor(std::getenv("XDG_RUNTIME_DIR"), ::geteuid());
}

CZTRInstanceClaim::Result CZTRInstanceClaim::claimOrHandOver(int argc, const char* const* argv)
{
    auto claimed = CZTRInstanceHandOver::claimOrHandOver(CZTRInstanceHandOver::argumentsOf(argc, argv));
    Result result;
    // Only a first instance has a server to pass on; it moves into the listener, and the lock goes
    // with it.
    switch (claimed.outcome)
    {
    case CZTRInstanceHandOver::Outcome::firstInstance:
        result.outcome = Outcome::firstInstance;
        result.listener = std::move(claimed.server);
        break;
    case CZTRInstanceHandOver::Outcome::handedOver:
        result.outcome = Outcome::handedOver;
        break;
    case CZTRInstanceHandOver::Outcome::noChannel:
        result.outcome = Outcome::noChannel;
        break;
    }
    return result;
}
