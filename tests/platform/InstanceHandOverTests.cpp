// The hand-over of a second launch's command line to the first: the message
// format, the file arguments, the channel folder, the server against good,
// refused and hostile clients, and real launches of a small tool at once.
// Every test points XDG_RUNTIME_DIR at a fresh temporary folder.
#include "TestSupport.h"

#include "platform/instance/CZTRInstanceHandOver.h"
#include "platform/instance/CZTRInstanceMessage.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Child passes this to posix_spawn, so a spawned tool inherits the XDG_RUNTIME_DIR that SetUp put
// in place with setenv.
extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;
using Outcome = CZTRInstanceHandOver::Outcome;
using SendResult = CZTRInstanceHandOver::SendResult;
using instance_socket::UniqueFd;
using namespace std::chrono_literals;

// ---------------------------------------------------------------------------
// Building messages by hand, byte by byte as the format describes them.

Bytes number(std::uint32_t value)
{
    Bytes bytes;
    // Least significant byte first, whatever the byte order of the machine: number(100) gives 100,
    // 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    return bytes;
}

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes join(std::initializer_list<Bytes> pieces)
{
    Bytes bytes;
    for (const auto& piece : pieces)
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
}

// Eight bytes: three letters, a version byte of 1 and the argument count. header(2) is 'P', 'X',
// 'H', 1, 2, 0, 0, 0.
Bytes header(std::uint32_t count) { return join({{'P', 'X', 'H', 1}, number(count)}); }

Bytes message(const std::vector<std::string>& arguments)
{
    // Nothing is checked here, neither the size cap nor the UTF-8, so the tests can build messages
    // that encode() refuses. message({"ok"}) takes 8 + 4 + 2 = 14 bytes.
    auto bytes = header(static_cast<std::uint32_t>(arguments.size()));
    for (const auto& argument : arguments)
        bytes = join({bytes, number(static_cast<std::uint32_t>(argument.size())), textBytes(argument)});
    return bytes;
}

Bytes cut(Bytes bytes, std::size_t size)
{
    // The parameter is a copy, so the caller's message stays whole. A size above the current one
    // would pad with zeros instead of cutting.
    bytes.resize(size);
    return bytes;
}

/** One argument that makes the whole message exactly `total` bytes long. */
Bytes messageOfSize(std::size_t total)
{
    // Takes off the header and the 4-byte length of the single argument. `total` must be at least
    // their sum, since the unsigned subtraction would wrap around below it.
    const auto length = total - CZTRInstanceMessage::headerSize - 4;
    return message({std::string(length, 'a')});
}

// ---------------------------------------------------------------------------
// Processes, sockets and deliveries.

/** What a server delivered, from its thread, in order. */
class Inbox
{
public:
    // The callback keeps a pointer to this inbox, so the inbox must outlive the server. The tests
    // declare the inbox before the server, which destroys them in the right order even when an
    // ASSERT leaves early.
    CZTRInstanceServer::Delivery delivery()
    {
        return [this](const juce::StringArray& arguments)
        {
            // Both vectors grow under one lock, so entry n of `threads` belongs to entry n of
            // `lists`.
            const std::lock_guard<std::mutex> guard(lock);
            lists.push_back(arguments);
            threads.push_back(std::this_thread::get_id());
            arrived.notify_all();
        };
    }

    /** Waits until at least `count` lists arrived or the deadline passed. */
    bool waitFor(std::size_t count, Clock::time_point deadline)
    {
        std::unique_lock<std::mutex> guard(lock);
        // The predicate is tested before sleeping and after each wake-up, so a list that arrived
        // earlier counts and a spurious wake-up does not.
        return arrived.wait_until(guard, deadline, [&] { return lists.size() >= count; });
    }

    std::vector<juce::StringArray> received() const
    {
        // Returns a copy made under the lock, because the server thread may append while the test
        // is still looking at the result.
        const std::lock_guard<std::mutex> guard(lock);
        return lists;
    }

    std::vector<std::thread::id> deliveringThreads() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return threads;
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex lock;
    std::condition_variable arrived;
    std::vector<juce::StringArray> lists;
    std::vector<std::thread::id> threads;
};

/** A process of ours with a pipe to its standard input and one from its
    standard output. Killed (by its id) if it is still running at the end. */
class Child
{
public:
    explicit Child(const std::vector<std::string>& command, const std::string& workingDirectory = {})
    {
        int input[2];
        int output[2];
        // With close-on-exec set, a child spawned later does not inherit these pipe ends.
        // Otherwise a second running child could hold the first one's input open, and closeInput()
        // would not produce an end of file. Returning here leaves pid at -1, which started()
        // reports as false.
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copies made by dup2 do not carry the close-on-exec flag, so descriptors 0 and 1
        // survive the exec while the original pipe ends are closed by it.
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        // The directory changes in the child alone; the test process keeps its own, which other
        // tests read through currentDirectory().
        if (! workingDirectory.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
        std::vector<char*> argv;
        // The pointers refer to the strings in `command`, which live until the constructor
        // returns. posix_spawn wants char* without const, hence the cast.
        for (const auto& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        // posix_spawn does not search PATH, so the first word must be a path to the program. On
        // failure the value left in pid is not to be relied on, so it is set back to -1.
        if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        // The parent keeps just the two ends it uses. Had it kept output[1] open as well,
        // readLine() would not see an end of file after the child ended.
        toChild = UniqueFd(input[1]);
        fromChild = UniqueFd(output[0]);
    }

    ~Child()
    {
        // A pid above 0 means the process has not been reaped yet, so the id still belongs to it.
        // The blocking waitpid after the kill leaves no zombie.
        if (pid > 0)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    // Two copies would both kill and reap the same process.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const noexcept { return pid > 0; }
    // This is -1 after a failed start and again once waitForExit() has collected the status. Take
    // it for a kill() before that: kill() with -1 signals all the processes the caller may signal.
    pid_t id() const noexcept { return pid; }

    /** The next line of its output, or nothing when it ended or the time ran out. */
    std::optional<std::string> readLine(std::chrono::milliseconds timeout = 10s)
    {
        // One deadline covers the whole call, so output trickling in without a newline cannot
        // extend the wait.
        const auto deadline = Clock::now() + timeout;
        for (;;)
        {
            // Kept bytes are searched before the pipe is read, since one read may bring several
            // lines. After "first\n/b/x.plxlib\n" the second call is answered from `pending`
            // alone.
            const auto end = pending.find('\n');
            if (end != std::string::npos)
            {
                auto line = pending.substr(0, end);
                pending.erase(0, end + 1);
                return line;
            }
            if (! instance_socket::waitFor(fromChild.get(), POLLIN, deadline))
                return std::nullopt;
            char buffer[512];
            const auto got = ::read(fromChild.get(), buffer, sizeof(buffer));
            // Zero is the end of the output and a negative value an error. An unfinished last line
            // stays in `pending` and is not returned.
            if (got <= 0)
                return std::nullopt;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    // The child sees an end of file on its standard input; the simultaneous-launch test uses this
    // as one of two ways to end the first instance.
    void closeInput() { toChild.reset(); }

    /** Its exit status, or nothing when it has not ended by the deadline. */
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = 10s)
    {
        const auto deadline = Clock::now() + timeout;
        while (pid > 0)
        {
            int status = 0;
            // WNOHANG makes this a poll every 10 ms, which lets the loop respect the deadline; a
            // plain waitpid would block for as long as the child runs.
            const auto ended = ::waitpid(pid, &status, WNOHANG);
            if (ended == pid)
            {
                // The process is reaped and its id may be reused, so the destructor must no longer
                // signal it.
                pid = -1;
                // Death by a signal is reported the way shells do, as 128 plus the signal number:
                // SIGTERM, 15, gives 143. A test expecting 0 therefore also rules out being
                // killed.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            // On a timeout pid is kept, so the destructor still kills and reaps the process.
            if (ended < 0 || Clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

private:
    pid_t pid = -1;
    UniqueFd toChild;
    UniqueFd fromChild;
    // Bytes read from the pipe beyond the last line returned.
    std::string pending;
};

/** A raw client: connected (blocking) to a socket file, or not. */
UniqueFd connectTo(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and the last byte is left alone, so the path stays
    // zero-terminated. sun_path holds 108 bytes on Linux, which leaves 107 for the path.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // A failed connect gives back an empty UniqueFd, so callers test the result itself.
    if (socket && ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        socket.reset();
    return socket;
}

bool sendAll(int socket, const Bytes& bytes)
{
    // MSG_NOSIGNAL turns a send to a connection the server already closed into an error return;
    // without it SIGPIPE would end the whole test program. A partial send counts as a failure too.
    return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

struct Hangup
{
    bool closed = false;       ///< the server ended the connection before the deadline
    std::size_t bytesRead = 0; ///< what it sent first (an acknowledgement would be one byte)
};

/** Reads until the server closes the connection or the deadline passes. */
Hangup waitForHangup(int socket, Clock::time_point deadline)
{
    Hangup hangup;
    while (instance_socket::waitFor(socket, POLLIN, deadline))
    {
        std::uint8_t buffer[64];
        // MSG_DONTWAIT keeps a false readiness report from blocking past the deadline; the EAGAIN
        // it gives instead leads back to the timed wait.
        const auto got = ::recv(socket, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (got > 0)
        {
            hangup.bytesRead += static_cast<std::size_t>(got);
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // Reached on an orderly end (0) and on errors such as ECONNRESET, which Linux reports when
        // the server closes with unread bytes still in its buffer. Both mean the server hung up.
        hangup.closed = true;
        break;
    }
    return hangup;
}

std::string currentDirectory()
{
    char buffer[4096];
    return ::getcwd(buffer, sizeof(buffer)) != nullptr ? std::string(buffer) : std::string();
}

bool exists(const std::string& path)
{
    struct stat status
    {
    };
    // lstat looks at the entry itself, so a symbolic link counts as existing even when its target
    // is gone.
    return ::lstat(path.c_str(), &status) == 0;
}

juce::StringArray strings(std::initializer_list<const char*> words)
{
    juce::StringArray result;
    for (const auto* word : words)
        result.add(juce::String::fromUTF8(word));
    return result;
}

/** Every test runs with its own XDG_RUNTIME_DIR. */
class InstanceHandOverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old value is copied before setenv replaces it, as the pointer from getenv may not
        // survive that call.
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        if (previous != nullptr)
            savedRuntimeDirectory = previous;
        ::setenv("XDG_RUNTIME_DIR", runtime.get().getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        // An unset variable and an empty one are different states, hence the optional: the unset
        // one is removed again, the empty one is restored as empty.
        if (savedRuntimeDirectory)
            ::setenv("XDG_RUNTIME_DIR", savedRuntimeDirectory->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    std::string runtimeFolder() const { return runtime.get().getFullPathName().toStdString(); }
    // Written out here independently of the production code;
    // TheChannelIsAPrivateFolderInTheRuntimeDirectory compares it with defaultChannelFolder().
    std::string channelFolder() const { return runtimeFolder() + "/pellix-t9-librarian"; }
    std::string socketPath() const { return channelFolder() + "/socket"; }

    /** Claims the channel as the first instance and serves into the inbox. */
    std::unique_ptr<CZTRInstanceServer> startFirst(Inbox& inbox, const CZTRInstanceHandOver::Options& options = {})
    {
        // The argument belongs to the first launch itself and is not delivered to its own inbox:
        // later tests count exactly one list, the one from the other client.
        auto first = CZTRInstanceHandOver::claimOrHandOver(strings({"first.plxlib"}), options);
        // Fatal assertions need a function returning void, so failures here are recorded and the
        // function goes on. Callers must check the result for null before using it.
        EXPECT_EQ(first.outcome, Outcome::firstInstance);
        if (first.server == nullptr || ! first.server->start(inbox.delivery()))
            ADD_FAILURE() << "the first instance does not serve";
        return std::move(first.server);
    }

    // googletest builds a new fixture object for each test, so each gets its own folder, already
    // there when SetUp runs.
    pellix_test::TemporaryFolder runtime;
    std::optional<std::string> savedRuntimeDirectory;
};

// The tests of pure functions run in the same surroundings.
class InstanceMessage : public InstanceHandOverTest
{
};
class InstanceHandOverArguments : public InstanceHandOverTest
{
};
class InstanceHandOverChannel : public InstanceHandOverTest
{
};
} // namespace

// ---------------------------------------------------------------------------

TEST_F(InstanceMessage, ReadsOnlyWholeWellFormedMessages)
{
    using Scan = CZTRInstanceMessage::Scan;
    using Arguments = std::optional<std::vector<std::string>>;
    // Three arguments, the last one empty: 8 for the header, 4 + 4 for "open", 4 + 24 for the path
    // (each of the three Japanese characters takes 3 bytes) and 4 for the empty one's length, 48
    // bytes in all. The cuts below count on this layout.
    const auto good = message({"open", "/home/u/日本語.plxlib", ""});
    // parse() gives nothing for both unfinished and bad input; scan() tells them apart, so that
    // more bytes can be awaited in one case and the message given up in the other.
    struct Case
    {
        const char* what;
        Bytes bytes;
        Arguments expected;
        Scan scan;
    };
    // A message is incomplete while further bytes could still finish it, and invalid as soon as
    // none could. A length of 100 with 3 bytes present is incomplete; a length of 0xFFFFFFFF is
    // invalid after only 12 bytes, because it can never fit the cap. Cutting `good` at 10 leaves 2
    // of the first length's 4 bytes; cutting 5 off the end removes the empty argument's length and
    // the path's last byte.
    const Case cases[] = {
        {"good message", good, std::vector<std::string>{"open", "/home/u/日本語.plxlib", ""}, Scan::complete},
        {"empty list", header(0), std::vector<std::string>{}, Scan::complete},
        {"largest message", messageOfSize(CZTRInstanceMessage::maxSize),
         std::vector<std::string>{std::string(CZTRInstanceMessage::maxSize - 12, 'a')}, Scan::complete},
        {"bad magic", join({{'P', 'X', 'Q', 1}, number(0)}), std::nullopt, Scan::invalid},
        {"other version", join({{'P', 'X', 'H', 2}, number(0)}), std::nullopt, Scan::invalid},
        {"nothing", {}, std::nullopt, Scan::incomplete},
        {"truncated header", cut(good, 6), std::nullopt, Scan::incomplete},
        {"truncated length", cut(good, 10), std::nullopt, Scan::incomplete},
        {"truncated argument", cut(good, good.size() - 5), std::nullopt, Scan::incomplete},
        {"count beyond the data", join({header(2), number(1), textBytes("x")}), std::nullopt, Scan::incomplete},
        {"length beyond the data", join({header(1), number(100), textBytes("abc")}), std::nullopt, Scan::incomplete},
        {"length beyond the cap", join({header(1), number(0xFFFFFFFFu)}), std::nullopt, Scan::invalid},
        {"count beyond the cap", header(0xFFFFFFFFu), std::nullopt, Scan::invalid},
        {"oversized total", messageOfSize(CZTRInstanceMessage::maxSize + 1), std::nullopt, Scan::invalid},
        {"trailing bytes", join({good, {0}}), std::nullopt, Scan::invalid},
        {"a second message after the first", join({header(0), header(0)}), std::nullopt, Scan::invalid},
        {"invalid UTF-8", message({"ok", "\xC3\x28"}), std::nullopt, Scan::invalid},
        {"overlong UTF-8", message({"\xC0\xAF"}), std::nullopt, Scan::invalid},
        {"UTF-16 surrogate", message({"\xED\xA0\x80"}), std::nullopt, Scan::invalid},
        {"zero byte", message({std::string("a\0b", 3)}), std::nullopt, Scan::invalid},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // In the "nothing" row the vector is empty and data() may be null, so both functions must
        // cope with a null pointer and size 0.
        EXPECT_EQ(CZTRInstanceMessage::parse(c.bytes.data(), c.bytes.size()), c.expected);
        EXPECT_EQ(CZTRInstanceMessage::scan(c.bytes.data(), c.bytes.size()), c.scan);
    }
}

TEST_F(InstanceMessage, EncodesWhatItReadsAndRefusesWhatItCannotCarry)
{
    const std::vector<std::vector<std::string>> lists = {
        {},
        {"--virtual-instrument"},
        {"/tmp/a b/c.plxlib", "-NS", "x", "ü€😀"},
        {std::string(CZTRInstanceMessage::maxSize - 12, 'z')},
    };
    for (const auto& arguments : lists)
    {
        const auto bytes = CZTRInstanceMessage::encode(arguments);
        ASSERT_TRUE(bytes.has_value());
        // Comparing with the hand-built bytes, and not just reading the result back, catches a
        // mistake that encode() and parse() might share.
        EXPECT_EQ(*bytes, message(arguments));
        EXPECT_EQ(CZTRInstanceMessage::parse(bytes->data(), bytes->size()), arguments);
    }
    // 12 bytes of header and length plus maxSize - 11 characters come to maxSize + 1, one byte too
    // many. The last entry of `lists` is the same message at exactly maxSize.
    EXPECT_FALSE(CZTRInstanceMessage::encode({std::string(CZTRInstanceMessage::maxSize - 11, 'z')}));
    // The cap applies to the sum: 8 + 2 × (4 + 40000) = 80016 bytes.
    EXPECT_FALSE(CZTRInstanceMessage::encode({std::string(40000, 'a'), std::string(40000, 'b')}));
    // One argument that is not UTF-8 refuses the whole list; the good one is not sent without it.
    // The byte 0xFF occurs nowhere in UTF-8.
    EXPECT_FALSE(CZTRInstanceMessage::encode({"fine", "\xFF"}));
}

TEST_F(InstanceHandOverArguments, FileArgumentsBecomeAbsoluteAndOptionsStay)
{
    struct Case
    {
        const char* directory;
        std::vector<const char*> arguments;
        std::vector<const char*> expected;
    };
    // The word after -NS is its value and stays as it is, even though it looks like a relative
    // name, while the word after that is a file again. A leading "./" is dropped but "../" is
    // kept: collapsing it as text could name another file when the directory is reached through a
    // symbolic link. With an empty directory there is nothing to prepend, so the name stays
    // relative.
    const Case cases[] = {
        {"/home/u/work", {"live.plxlib"}, {"/home/u/work/live.plxlib"}},
        {"/home/u/work", {"sets/b.plxprog"}, {"/home/u/work/sets/b.plxprog"}},
        {"/home/u/work", {"./c.plxpreset"}, {"/home/u/work/c.plxpreset"}},
        {"/home/u/work", {"../d.plxlib"}, {"/home/u/work/../d.plxlib"}},
        {"/home/u/work/", {"e.plxlib"}, {"/home/u/work/e.plxlib"}},
        {"/", {"f.plxlib"}, {"/f.plxlib"}},
        {"/home/u/work", {"/srv/g.plxlib"}, {"/srv/g.plxlib"}},
        {"/home/u/work", {"--virtual-instrument", "h.plxlib"}, {"--virtual-instrument", "/home/u/work/h.plxlib"}},
        {"/home/u/work", {"-NS", "value", "i.plxlib"}, {"-NS", "value", "/home/u/work/i.plxlib"}},
        {"/home/u/work", {"-NS", "-x"}, {"-NS", "-x"}},
        {"/home/u/work", {"-NS"}, {"-NS"}},
        {"/home/u/work", {"-", ""}, {"-", ""}},
        {"/home/u/work", {"日本.plxlib"}, {"/home/u/work/日本.plxlib"}},
        {"", {"j.plxlib"}, {"j.plxlib"}},
    };
    for (const auto& c : cases)
    {
        juce::StringArray arguments;
        juce::StringArray expected;
        for (const auto* word : c.arguments)
            arguments.add(juce::String::fromUTF8(word));
        for (const auto* word : c.expected)
            expected.add(juce::String::fromUTF8(word));
        EXPECT_EQ(CZTRInstanceHandOver::makeArgumentsAbsolute(arguments, juce::String::fromUTF8(c.directory)), expected)
            << "in " << c.directory << ": " << arguments.joinIntoString(" ");
    }
}

TEST_F(InstanceHandOverArguments, MainsArgumentsLeaveOutTheProgramAndUnreadableBytes)
{
    // There is no closing null pointer in this array, so argumentsOf() has to stop at the given
    // count. The stray byte becomes "?", since encode() would refuse a list that still held it.
    const char* argv[] = {"/usr/bin/pellix", "a.plxlib", "-NS", "b\xFF"};
    EXPECT_EQ(CZTRInstanceHandOver::argumentsOf(4, argv), strings({"a.plxlib", "-NS", "b?"}));
}

TEST_F(InstanceHandOverChannel, FolderFollowsTheRuntimeDirectory)
{
    struct Case
    {
        const char* runtimeDirectory;
        const char* expected;
    };
    // Unset, empty and relative values all fall back to /tmp. That folder is shared between users,
    // so the name there carries the user id, passed in as 1000 to make the result independent of
    // who runs the tests.
    const Case cases[] = {
        {"/run/user/1000", "/run/user/1000/pellix-t9-librarian"},
        {"/run/user/1000//", "/run/user/1000/pellix-t9-librarian"},
        {nullptr, "/tmp/pellix-t9-librarian-1000"},
        {"", "/tmp/pellix-t9-librarian-1000"},
        {"run/user/1000", "/tmp/pellix-t9-librarian-1000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CZTRInstanceHandOver::channelFolderFor(c.runtimeDirectory, 1000), c.expected)
            << (c.runtimeDirectory != nullptr ? c.runtimeDirectory : "(unset)");
}

TEST_F(InstanceHandOverTest, TheChannelIsAPrivateFolderInTheRuntimeDirectory)
{
    EXPECT_EQ(CZTRInstanceHandOver::defaultChannelFolder(), channelFolder());
    Inbox inbox;
    const auto server = startFirst(inbox);
    ASSERT_NE(server, nullptr);
    struct stat status
    {
    };
    // lstat does not follow links, so a symbolic link to a directory would fail the S_ISDIR check.
    ASSERT_EQ(::lstat(channelFolder().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask takes the file type bits out of st_mode and leaves the permissions: full access for
    // the owner, none for group and others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    ASSERT_EQ(::lstat(socketPath().c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(server->getSocketPath(), socketPath());
}

TEST_F(InstanceHandOverTest, AnUnsafeChannelFolderIsRefused)
{
    struct Case
    {
        const char* what;
        // The ASSERTs inside these functions leave only the function itself; the loop below still
        // goes on with the case.
        std::function<void(const std::string& folder)> make;
    };
    const Case cases[] = {
        {"symbolic link to a private folder",
         [](const std::string& folder)
         {
             // The target has the right mode and owner, so the link is the one thing left to
             // refuse.
             ASSERT_EQ(::mkdir((folder + "-real").c_str(), 0700), 0);
             ASSERT_EQ(::symlink((folder + "-real").c_str(), folder.c_str()), 0);
         }},
        {"readable by the group",
         [](const std::string& folder)
         {
             ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
             // mkdir's mode is reduced by the umask, chmod's is not; with a umask of 077, mkdir
             // with 0750 would give 0700 and the case would test nothing.
             ASSERT_EQ(::chmod(folder.c_str(), 0750), 0);
         }},
        {"open to others",
         [](const std::string& folder)
         {
             ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
             // A single search bit for others is enough to be refused.
             ASSERT_EQ(::chmod(folder.c_str(), 0701), 0);
         }},
        {"a file", [](const std::string& folder) { ASSERT_TRUE(juce::File(folder).replaceWithText("x")); }},
    };
    int row = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto folder = runtimeFolder() + "/case" + std::to_string(row++);
        c.make(folder);
        CZTRInstanceHandOver::Options options;
        options.channelFolder = folder;
        const auto result = CZTRInstanceHandOver::claimOrHandOver(strings({"a.plxlib"}), options);
        EXPECT_EQ(result.outcome, Outcome::noChannel);
        EXPECT_EQ(result.server, nullptr);
        // The refusal must come before a lock file is created, both in the folder as named and, in
        // the first case, in the folder behind the link.
        EXPECT_FALSE(exists(folder + "/lock"));
        EXPECT_FALSE(exists(folder + "-real/lock"));
    }
}

TEST_F(InstanceHandOverTest, AFolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user; run the tests as root (as CI does) for this";
    ASSERT_EQ(::mkdir(channelFolder().c_str(), 0700), 0);
    // The folder is created with mode 0700, so the foreign owner is the ground for the refusal
    // here.
    ASSERT_EQ(::chown(channelFolder().c_str(), 65534, 65534), 0);
    const auto result = CZTRInstanceHandOver::claimOrHandOver(strings({"a.plxlib"}));
    EXPECT_EQ(result.outcome, Outcome::noChannel);
    EXPECT_FALSE(exists(channelFolder() + "/lock"));
}

TEST_F(InstanceHandOverTest, ASecondClaimIsAcknowledgedAndDeliveredToTheFirst)
{
    Inbox inbox;
    auto server = startFirst(inbox);
    ASSERT_NE(server, nullptr);

    // Both claims come from this one process, so the first claim must also hold against a second
    // one within the same process.
    const auto second = CZTRInstanceHandOver::claimOrHandOver(
        strings({"relative.plxlib", "-NS", "name with space", "--virtual-instrument", "/abs/ü.plxprog"}));
    EXPECT_EQ(second.outcome, Outcome::handedOver);
    EXPECT_EQ(second.server, nullptr);

    // The server delivers on a thread of its own, so the test waits for the list instead of
    // assuming it is there once the claim returns.
    ASSERT_TRUE(inbox.waitFor(1, Clock::now() + 5s));
    // "name with space" follows -NS and stays untouched. The file's full path depends on where the
    // tests are run, so it is put in front separately.
    auto expected = strings({"-NS", "name with space", "--virtual-instrument", "/abs/ü.plxprog"});
    expected.insert(0, juce::String::fromUTF8(currentDirectory().c_str()) + "/relative.plxlib");
    EXPECT_EQ(inbox.received().front(), expected);
    EXPECT_NE(inbox.deliveringThreads().front(), std::this_thread::get_id());

    // A clean stop removes the socket and releases the lock: the next launch is first.
    server.reset();
    EXPECT_FALSE(exists(socketPath()));
    // The result is a temporary: its claim on the channel ends with this statement.
    EXPECT_EQ(CZTRInstanceHandOver::claimOrHandOver(strings({})).outcome, Outcome::firstInstance);
    EXPECT_EQ(inbox.received().size(), 1u);
}

TEST_F(InstanceHandOverTest, AStaleSocketOfACrashedRunIsReplaced)
{
    // What a crashed first instance leaves: the socket file, nobody listening, the lock free.
    ASSERT_EQ(::mkdir(channelFolder().c_str(), 0700), 0);
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath().c_str(), sizeof(address.sun_path) - 1);
        // Closing a bound Unix socket does not remove its file, so the path remains after this
        // block with nobody behind it.
        const UniqueFd stale(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        ASSERT_EQ(::bind(stale.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    }
    ASSERT_TRUE(exists(socketPath()));
    // Without a listener the connect itself fails, which is reported as unreachable and not as
    // refused.
    EXPECT_EQ(CZTRInstanceHandOver::sendTo(socketPath(), strings({"x"}), 1000), SendResult::unreachable);

    // Binding would fail with the old file in place: the first instance removed it.
    Inbox inbox;
    auto server = startFirst(inbox);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(CZTRInstanceHandOver::claimOrHandOver(strings({"/b.plxlib"})).outcome, Outcome::handedOver);
    ASSERT_TRUE(inbox.waitFor(1, Clock::now() + 5s));
    EXPECT_EQ(inbox.received().front(), strings({"/b.plxlib"}));
}

TEST_F(InstanceHandOverTest, APeerOfAnotherUserIsClosedUnheard)
{
    // The server is told to serve another user than the one the clients run as.
    CZTRInstanceHandOver::Options options;
    // Since no second account is needed, the mismatch can be tested without root.
    options.expectedPeerUid = ::geteuid() + 1;
    Inbox inbox;
    auto server = startFirst(inbox, options);
    ASSERT_NE(server, nullptr);

    // Refused, not unreachable: the connection is made, but the server closes it without an
    // acknowledgement.
    EXPECT_EQ(CZTRInstanceHandOver::sendTo(socketPath(), strings({"/a.plxlib"}), 3000), SendResult::refused);
    CZTRInstanceHandOver::Options secondLaunch;
    // The hand-over cannot succeed here, so a short window keeps the test quick.
    secondLaunch.connectWindowMs = 300;
    // The running server still holds the channel, so this launch cannot become the first instance
    // either and ends with no channel.
    EXPECT_EQ(CZTRInstanceHandOver::claimOrHandOver(strings({"/b.plxlib"}), secondLaunch).outcome, Outcome::noChannel);

    server.reset(); // joins the server thread: nothing can arrive after this
    EXPECT_TRUE(inbox.received().empty());
}

TEST_F(InstanceHandOverTest, AnotherUserIsRefusedByTheFolderAndByThePeerCheck)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting a client as another user (setpriv --reuid=nobody) needs root; CI runs the tests as "
                        "root";
    if (::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "setpriv (util-linux) is not installed";
    if (::getpwnam("nobody") == nullptr)
        GTEST_SKIP() << "there is no user nobody";

    Inbox inbox;
    auto server = startFirst(inbox);
    ASSERT_NE(server, nullptr);
    const auto runAsNobody = [this]
    {
        // setpriv changes the user and group, drops the extra groups and then runs the tool in the
        // same process, so the server sees nobody as the peer.
        Child client({"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", PELLIX_INSTANCE_TOOL,
                      "--send-to=" + socketPath(), "/tmp/from-nobody.plxlib"});
        EXPECT_TRUE(client.started());
        client.closeInput();
        const auto line = client.readLine();
        EXPECT_EQ(client.waitForExit(), 1);
        return line.value_or("(no answer)");
    };

    // The channel folder is root's alone: nobody cannot even reach the socket.
    EXPECT_EQ(runAsNobody(), "unreachable");

    // Opened up on purpose, the socket is reachable, and the server refuses the peer.
    ASSERT_EQ(::chmod(runtimeFolder().c_str(), 0711), 0);
    // A connect needs search permission on the folders along the path and write permission on the
    // socket file, hence 0711 on both folders and 0666 on the socket. This comes after
    // startFirst() because a claim refuses a folder that is not private; sendTo() takes the socket
    // path directly.
    ASSERT_EQ(::chmod(channelFolder().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(socketPath().c_str(), 0666), 0);
    EXPECT_EQ(runAsNobody(), "refused");

    // The server still serves its own user, and only that message arrived.
    EXPECT_EQ(CZTRInstanceHandOver::sendTo(socketPath(), strings({"/tmp/from-root.plxlib"}), 3000),
              SendResult::acknowledged);
    server.reset();
    ASSERT_EQ(inbox.received().size(), 1u);
    EXPECT_EQ(inbox.received().front(), strings({"/tmp/from-root.plxlib"}));
}

TEST_F(InstanceHandOverTest, HostileClientsAreDroppedWhileAWellFormedMessageIsServed)
{
    Inbox inbox;
    auto server = startFirst(inbox);
    ASSERT_NE(server, nullptr);

    // Each row owns its socket, so the connections stay open on the client's side until the test
    // ends.
    struct Hostile
    {
        const char* what;
        Bytes bytes;
        UniqueFd socket;
    };
    // The half message stops after 14 of its 24 bytes: header, length and the first 2 of 12
    // characters. The fourth row sends 60000 bytes of a message that announces the largest size,
    // then 8000 more, 68000 in all.
    Hostile clients[] = {
        {"garbage", textBytes("GET / HTTP/1.1\r\nHost: x\r\n\r\n"), {}},
        {"half a message, then silence", cut(message({"/half.plxlib"}), 14), {}},
        {"a length beyond the cap", join({header(1), number(0x7FFFFFFFu), textBytes("aaaa")}), {}},
        {"more than the cap", join({cut(messageOfSize(CZTRInstanceMessage::maxSize), 60000), Bytes(8000, 'a')}), {}},
        {"a connection that never sends", {}, {}},
    };
    for (auto& client : clients)
    {
        SCOPED_TRACE(client.what);
        client.socket = connectTo(socketPath());
        ASSERT_TRUE(client.socket);
        if (! client.bytes.empty())
        {
            EXPECT_TRUE(sendAll(client.socket.get(), client.bytes));
        }
    }

    // They are all still connected or being dropped: a good message goes through meanwhile.
    const auto deadline = Clock::now() + 5s;
    EXPECT_EQ(CZTRInstanceHandOver::sendTo(socketPath(), strings({"/good.plxlib"}), 5000), SendResult::acknowledged);
    ASSERT_TRUE(inbox.waitFor(1, deadline));

    // Each is closed without an acknowledgement: at once, or at its deadline.
    for (auto& client : clients)
    {
        SCOPED_TRACE(client.what);
        // Each client gets a fresh 10 seconds, so a slow one does not use up the time of those
        // after it.
        const auto hangup = waitForHangup(client.socket.get(), Clock::now() + 10s);
        EXPECT_TRUE(hangup.closed);
        EXPECT_EQ(hangup.bytesRead, 0u);
    }
    // Stopping the server first makes the count final: no late delivery can follow the check.
    server.reset();
    ASSERT_EQ(inbox.received().size(), 1u);
    EXPECT_EQ(inbox.received().front(), strings({"/good.plxlib"}));
}

TEST_F(InstanceHandOverTest, TwoHundredConnectionsAtOnceDoNotKeepASecondLaunchOut)
{
    Inbox inbox;
    auto server = startFirst(inbox);
    ASSERT_NE(server, nullptr);

    // Holding the descriptors keeps the connections open; letting them go would free the server's
    // places at once.
    std::vector<UniqueFd> flood;
    for (int index = 0; index < 200; ++index)
    {
        flood.push_back(connectTo(socketPath()));
        ASSERT_TRUE(flood.back()) << "connection " << index;
    }

    // Those beyond the cap are closed at once; the rest wait for their deadline.
    const auto served = CZTRInstanceHandOver::Options().limits.maxConnections;
    std::size_t closed = 0;
    // Waiting longer than the served ones' 2 s deadline would count them too.
    for (const auto giveUp = Clock::now() + 1800ms; closed < flood.size() - served && Clock::now() < giveUp;)
    {
        std::vector<pollfd> polled;
        for (const auto& socket : flood)
            polled.push_back({socket.get(), POLLIN, 0});
        ASSERT_GE(::poll(polled.data(), polled.size(), 50), 0);
        // The server sends nothing to these silent clients, so any event means a closed
        // connection. A closed socket reports again in each poll, so the count is taken afresh
        // every pass and not added up.
        closed = static_cast<std::size_t>(
            std::count_if(polled.begin(), polled.end(), [](const pollfd& entry) { return entry.revents != 0; }));
    }
    EXPECT_EQ(closed, flood.size() - served);

    const auto deadline = Clock::now() + 5s;
    // The flood is still connected on this side, and silent connections may hold the server's
    // places until their deadline. The default connect window has to outlast that.
    EXPECT_EQ(CZTRInstanceHandOver::claimOrHandOver(strings({"/wanted.plxlib"})).outcome, Outcome::handedOver);
    ASSERT_TRUE(inbox.waitFor(1, deadline));
    EXPECT_EQ(inbox.received().front(), strings({"/wanted.plxlib"}));
}

TEST_F(InstanceHandOverTest, TwoLaunchesAtTheSameMomentLeaveExactlyOneFirst)
{
    // Both launches name the same relative file, so only the folder in the delivered path shows
    // whose argument it was.
    const auto folderA = pellix_test::makeUniqueFolder(runtime.get(), "a-").getFullPathName().toStdString();
    const auto folderB = pellix_test::makeUniqueFolder(runtime.get(), "b-").getFullPathName().toStdString();
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        // Child can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<Child>> launches;
        launches.push_back(
            std::make_unique<Child>(std::vector<std::string>{PELLIX_INSTANCE_TOOL, "x.plxlib"}, folderA));
        launches.push_back(
            std::make_unique<Child>(std::vector<std::string>{PELLIX_INSTANCE_TOOL, "x.plxlib"}, folderB));
        std::vector<std::string> answers;
        // Answers are read after both processes have been spawned; waiting for the first answer
        // before the second launch would take away the race.
        for (auto& launch : launches)
        {
            ASSERT_TRUE(launch->started());
            answers.push_back(launch->readLine().value_or("(no answer)"));
        }
        // Fatal, because firstIndex below is meaningful only when exactly one launch answered
        // "first".
        ASSERT_EQ(std::count(answers.begin(), answers.end(), "first"), 1);
        ASSERT_EQ(std::count(answers.begin(), answers.end(), "handed over"), 1);

        const std::size_t firstIndex = answers[0] == "first" ? 0 : 1;
        auto& first = *launches[firstIndex];
        auto& second = *launches[1 - firstIndex];
        EXPECT_EQ(second.waitForExit(), 0);
        // The first heard the second's file, made absolute in the second's own directory.
        EXPECT_EQ(first.readLine(), (firstIndex == 0 ? folderB : folderA) + "/x.plxlib");

        // Ended one way or the other, the first leaves no socket behind.
        if (round % 2 == 0)
            first.closeInput();
        else
            ::kill(first.id(), SIGTERM);
        // Status 0 is required after SIGTERM as well, so the tool must handle the signal and leave
        // normally; dying from it would show as 143. The next round relies on this, since it
        // starts in the same runtime folder and again needs a first instance.
        EXPECT_EQ(first.waitForExit(), 0);
        EXPECT_FALSE(exists(socketPath()));
    }
}
