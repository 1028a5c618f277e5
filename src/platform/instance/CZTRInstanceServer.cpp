/*
 * Runs the whole hand-over service in one thread: poll() waits on the wake-up descriptor, the
 * listening socket and the open clients, and each round reads, drops what is finished or late, and
 * then accepts. The connections are local to run(), so they need no lock and close when it
 * returns. The delivery is set before the thread starts; after that the owner reaches the thread
 * only through the eventfd. The lock outlasts the thread, the listening socket and the socket
 * file.
 */
#include "platform/instance/CZTRInstanceServer.h"

#include "platform/instance/CZTRInstanceMessage.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

using instance_socket::Clock;
using instance_socket::UniqueFd;

namespace
{
struct Connection
{
    UniqueFd socket;
    // Set once on accepting and not moved by later bytes, so a client that trickles its message is
    // still dropped on time.
    Clock::time_point deadline;
    std::vector<std::uint8_t> bytes;
    // Only a mark: erasing during the reading would shift the indexes that pair connections with
    // polled.
    bool finished = false;
};

/** Out of descriptors or memory, accepting again at once would only spin. */
constexpr auto acceptPause = std::chrono::milliseconds(100);

// Asks the kernel, not the client, for the user at the other end. A failed query or an unexpected
// size counts as a stranger.
bool isPeer(int socket, uid_t expectedUid) noexcept
{
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && size == sizeof(credentials) &&
           credentials.uid == expectedUid;
}

juce::StringArray toStringArray(const std::vector<std::string>& arguments)
{
    juce::StringArray result;
    for (const auto& argument : arguments)
        result.add(juce::String::fromUTF8(argument.data(), static_cast<int>(argument.size())));
    return result;
}
} // namespace

CZTRInstanceServer::CZTRInstanceServer(UniqueFd lockFile, UniqueFd listeningSocket, std::string path,
                                       uid_t expectedPeerUid, Limits serverLimits)
    : lock(std::move(lockFile)), listener(std::move(listeningSocket)), wakeUp(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      socketPath(std::move(path)), expectedUid(expectedPeerUid), limits(serverLimits)
{
    struct stat status
    {
    };
    // Remembers which file is ours by device and inode. When lstat fails the inode stays 0 and
    // removeSocketFile() leaves the path alone.
    if (::lstat(socketPath.c_str(), &status) == 0)
    {
        socketDevice = status.st_dev;
        socketInode = status.st_ino;
    }
}

CZTRInstanceServer::~CZTRInstanceServer()
{
    if (thread.joinable())
    {
        // A non-zero eventfd counter makes poll() return at once; run() never reads it, so the
        // signal cannot be lost.
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeUp.get(), &one, sizeof(one));
        thread.join();
    }
    listener.reset();
    removeSocketFile();
    lock.reset(); // releases the lock last: the next launch finds no stale socket
}

bool CZTRInstanceServer::start(Delivery newDelivery)
{
    if (thread.joinable() || ! wakeUp || ! listener)
        return false;
    // Must precede the thread: run() reads delivery without a lock.
    delivery = std::move(newDelivery);
    try
    {
        thread = std::thread([this] { run(); });
    }
    catch (const std::system_error&)
    {
        return false;
    }
    return true;
}

void CZTRInstanceServer::removeSocketFile() const noexcept
{
    struct stat status
    {
    };
    if (socketInode != 0 && ::lstat(socketPath.c_str(), &status) == 0 && status.st_dev == socketDevice &&
        status.st_ino == socketInode)
        ::unlink(socketPath.c_str());
}

void CZTRInstanceServer::run()
{
    std::vector<Connection> connections;
    std::vector<pollfd> polled;
    Clock::time_point acceptPausedUntil{};

    // Reads until the socket has nothing more for now, fails, ends or sends something hopeless.
    // Bytes stay in the connection between rounds, and a message is parsed only at the end of the
    // stream.
    const auto receive = [this](Connection& connection)
    {
        std::uint8_t chunk[4096];
        for (;;)
        {
            // One byte beyond the cap is enough to know a message is too long.
            const auto room = CZTRInstanceMessage::maxSize + 1 - connection.bytes.size();
            // room never gets to 0, which would make read() look like the end of the stream: at
            // 65537 bytes scan() says invalid and the reading stops.
            const auto got = ::read(connection.socket.get(), chunk, std::min(sizeof(chunk), room));
            if (got > 0)
            {
                connection.bytes.insert(connection.bytes.end(), chunk, chunk + got);
                if (CZTRInstanceMessage::scan(connection.bytes.data(), connection.bytes.size()) ==
                    CZTRInstanceMessage::Scan::invalid)
                {
                    connection.finished = true;
                    return;
                }
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            connection.finished = true;
            if (got < 0)
                return;

            // The client shut down its side: the message is all there.
            const auto arguments = CZTRInstanceMessage::parse(connection.bytes.data(), connection.bytes.size());
            if (! arguments)
                return;
            // MSG_NOSIGNAL turns a client that has gone into an error instead of a SIGPIPE, which
            // could end the process.
            const auto sent = ::send(connection.socket.get(), &acknowledgement, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            // Only an acknowledged message is delivered: a client that heard
            // nothing may try again, and must not be served twice.
            if (sent == 1 && delivery)
            {
                try
                {
                    delivery(toStringArray(*arguments));
                }
                catch (...)
                {
                    // The application's callback must not throw; the server goes on.
                }
            }
            return;
        }
    };

    const auto acceptAll = [this, &connections, &acceptPausedUntil]
    {
        for (;;)
        {
            UniqueFd client(::accept4(listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (! client)
            {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                // EAGAIN means the queue is empty. After other errors, such as EMFILE, the
                // listening socket may stay ready, so it is left out of poll() for a while.
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    acceptPausedUntil = Clock::now() + acceptPause;
                return;
            }
            // Anyone else is closed unheard; so is anyone beyond the cap.
            if (! isPeer(client.get(), expectedUid) || connections.size() >= limits.maxConnections)
                continue;
            Connection connection;
            connection.socket = std::move(client);
            connection.deadline = Clock::now() + std::chrono::milliseconds(limits.connectionDeadlineMs);
            connections.push_back(std::move(connection));
        }
    };

    for (;;)
    {
        auto wakeAt = Clock::time_point::max();
        for (const auto& connection : connections)
            wakeAt = std::min(wakeAt, connection.deadline);
        const bool accepting = Clock::now() >= acceptPausedUntil;
        if (! accepting)
            wakeAt = std::min(wakeAt, acceptPausedUntil);

        polled.clear();
        polled.push_back({wakeUp.get(), POLLIN, 0});
        // poll() skips a negative descriptor, but the entry stays, so that connection n is found
        // at n + 2.
        polled.push_back({accepting ? listener.get() : -1, POLLIN, 0});
        for (const auto& connection : connections)
            polled.push_back({connection.socket.get(), POLLIN, 0});

        const int timeout = wakeAt == Clock::time_point::max() ? -1 : instance_socket::millisecondsUntil(wakeAt);
        const auto ready = ::poll(polled.data(), static_cast<nfds_t>(polled.size()), timeout);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready > 0 && polled[0].revents != 0)
            break;

        // Reading comes before the deadline test, so a message that is complete in this round is
        // still served.
        if (ready > 0)
            for (std::size_t index = 0; index < connections.size(); ++index)
                if (polled[index + 2].revents != 0)
                    receive(connections[index]);

        const auto now = Clock::now();
        connections.erase(std::remove_if(connections.begin(), connections.end(),
                                         [now](const Connection& connection)
                                         { return connection.finished || connection.deadline <= now; }),
                          connections.end());

        // Accepting comes last: polled has no entries for new clients, and places just freed
        // count, so with 32 open and one finished a new one fits.
        if (ready > 0 && polled[1].revents != 0)
            acceptAll();
    }
}
