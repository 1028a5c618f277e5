/*
 * Closes owned descriptors and turns steady-clock deadlines into poll() timeouts, which waitFor()
 * works out anew after an interruption.
 */
#include "platform/instance/CZTRInstanceSocket.h"

#include <cerrno>
#include <poll.h>
#include <sys/un.h>
#include <unistd.h>

namespace instance_socket
{
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    // Without this test a self-move would close the descriptor it is to keep.
    if (this != &other)
    {
        reset();
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

void UniqueFd::reset() noexcept
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

int millisecondsUntil(Clock::time_point deadline) noexcept
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return 0;
    // Rounding down would turn 0.4 ms into 0 and make callers spin until the deadline. The result
    // is capped at an hour.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return milliseconds > 60 * 60 * 1000 ? 60 * 60 * 1000 : static_cast<int>(milliseconds);
}

bool waitFor(int fd, short events, Clock::time_point deadline) noexcept
{
    for (;;)
    {
        pollfd entry{fd, events, 0};
        const auto result = ::poll(&entry, 1, millisecondsUntil(deadline));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

std::size_t maxSocketPathLength() noexcept { return sizeof(sockaddr_un::sun_path) - 1; }
} // namespace instance_socket
