#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>

// Small POSIX helpers shared by the hand-over's client and server. Internal to
// the platform layer.
namespace instance_socket
{
using Clock = std::chrono::steady_clock;

/** Owns one file descriptor and closes it. */
class UniqueFd
{
public:
    UniqueFd() noexcept = default;
    explicit UniqueFd(int descriptor) noexcept : fd(descriptor) {}
    UniqueFd(UniqueFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const noexcept { return fd; }
    explicit operator bool() const noexcept { return fd >= 0; }
    void reset() noexcept;

private:
    int fd = -1;
};

/** Milliseconds left until a deadline, for poll(): never negative, rounded up. */
int millisecondsUntil(Clock::time_point deadline) noexcept;

/** Waits for events on one descriptor until a deadline; false at the deadline
    or on an error of poll itself. */
bool waitFor(int fd, short events, Clock::time_point deadline) noexcept;

/** The largest socket path a sockaddr_un holds (without its terminating zero). */
std::size_t maxSocketPathLength() noexcept;
} // namespace instance_socket
