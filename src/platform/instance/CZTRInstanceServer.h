#pragma once

#include "platform/instance/CZTRInstanceListener.h"
#include "platform/instance/CZTRInstanceMessage.h"
#include "platform/instance/CZTRInstanceSocket.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <thread>

/** The first instance's end of the hand-over channel: it holds the channel's
    lock for as long as it lives and serves the listening socket on a thread of
    its own. Made only by CZTRInstanceHandOver::claimOrHandOver.

    A client connects, sends one message (CZTRInstanceMessage) and shuts down
    its sending side; a complete, well-formed message is acknowledged with one
    byte and delivered. Every socket is non-blocking and served with poll, so a
    silent, slow or malicious client never holds up anybody else:

    - a peer whose user (SO_PEERCRED) is not the expected one is closed at once,
      before anything is read;
    - each connection has a deadline (Limits::connectionDeadlineMs) after which
      it is closed;
    - at most Limits::maxConnections are served at a time; further connections
      are accepted and closed at once (the client tries again);
    - no more than CZTRInstanceMessage::maxSize bytes are read from anyone, and
      a connection whose bytes can never become a message is closed at once.

    Delivery happens on the server's own thread, never on the message thread:
    the application hands the arguments on itself, for example with
    juce::MessageManager::callAsync. The callback must return promptly, must not
    throw and must not destroy the server.

    Destroying the server wakes its thread (an eventfd), joins it, closes every
    connection, removes the socket file (when it is still the one this server
    made) and only then releases the lock. Public functions: one thread (the
    one that owns the object). */
class CZTRInstanceServer final : public CZTRInstanceListener
{
public:
    struct Limits
    {
        int connectionDeadlineMs = 2000;
        std::size_t maxConnections = 32;
    };

    /** What a served client receives for a delivered message. */
    static constexpr std::uint8_t acknowledgement = CZTRInstanceMessage::acknowledgement;

    ~CZTRInstanceServer() override;
    CZTRInstanceServer(const CZTRInstanceServer&) = delete;
    CZTRInstanceServer& operator=(const CZTRInstanceServer&) = delete;

    /** Starts serving; connections made before are served then. Once only:
        false when already started or when the thread could not start. */
    bool start(Delivery delivery) override;

    bool isServing() const noexcept { return thread.joinable(); }

    /** The socket file clients connect to. */
    const std::string& getSocketPath() const noexcept { return socketPath; }

private:
    friend class CZTRInstanceHandOver;

    CZTRInstanceServer(instance_socket::UniqueFd lockFile, instance_socket::UniqueFd listeningSocket, std::string path,
                       uid_t expectedPeerUid, Limits limits);

    void run();
    void removeSocketFile() const noexcept;

    instance_socket::UniqueFd lock;
    instance_socket::UniqueFd listener;
    instance_socket::UniqueFd wakeUp;
    std::string socketPath;
    dev_t socketDevice = 0;
    ino_t socketInode = 0;
    uid_t expectedUid;
    Limits limits;
    Delivery delivery;
    std::thread thread;
};
