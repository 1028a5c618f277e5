/*
 * Makes the first launch of a user's session the one that listens, and lets later launches pass
 * their arguments to it. A named mutex decides who is first. The winner creates the pipe and gets
 * a PipeServer, whose thread starts with start(); the others connect, check who serves the pipe,
 * send one encoded message and wait for a one-byte acknowledgement. Pipe reads, writes and the
 * wait for a client go through runOverlapped(), which ends them at a deadline or a stop event.
 */
#include "platform/windows/CZTRPipeHandOver.h"

#include "platform/CZTRProcess.h"
#include "platform/instance/CZTRInstanceMessage.h"

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>
#include <windows.h>
// After the basic Windows types they build on.
#include <sddl.h>

namespace
{
using Clock = std::chrono::steady_clock;
constexpr auto retryPause = std::chrono::milliseconds(50);
// Also the largest piece read or written in one operation.
constexpr DWORD pipeBufferSize = 4096;

struct HandleCloser
{
    void operator()(HANDLE handle) const noexcept
    {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// CreateFileW and CreateNamedPipeW fail with INVALID_HANDLE_VALUE, CreateMutexW and CreateEventW
// with null; after this, callers test for null alone.
UniqueHandle adopt(HANDLE handle) { return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle); }

/** The SID of a process's user as text ("S-1-5-21-..."); empty when unknown. */
std::wstring userSidOf(HANDLE process)
{
    HANDLE rawToken = nullptr;
    if (! ::OpenProcessToken(process, TOKEN_QUERY, &rawToken))
        return {};
    const UniqueHandle token(rawToken);
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    // The call without a buffer fails on purpose and only tells the size, which varies because the
    // SID lies behind the structure. The structure's Sid points into this buffer, so the buffer
    // must last until the conversion is done.
    std::vector<std::uint8_t> buffer(size);
    if (size == 0 || ! ::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size))
        return {};
    wchar_t* text = nullptr;
    if (! ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text))
        return {};
    // Copied first, because the converted text is the system's allocation and has to be given back
    // with LocalFree.
    std::wstring sid(text);
    ::LocalFree(text);
    return sid;
}

/** Security attributes that let the user alone use an object. */
class UserOnlySecurity
{
public:
    explicit UserOnlySecurity(const std::wstring& sid)
    {
        // P keeps inherited entries out, and the single entry allows (A) all access (GA) to this
        // SID; accounts without an entry are granted nothing.
        const auto descriptorText = L"D:P(A;;GA;;;" + sid + L")";
        if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptorText.c_str(), SDDL_REVISION_1, &descriptor,
                                                                   nullptr))
        {
            attributes.nLength = sizeof(attributes);
            // Only a pointer: this object must live until the mutex and the pipe have been created
            // with it.
            attributes.lpSecurityDescriptor = descriptor;
            attributes.bInheritHandle = FALSE;
        }
    }
    // LocalFree accepts null, so a failed conversion needs no check. Copies are ruled out because
    // each would free the same descriptor.
    ~UserOnlySecurity() { ::LocalFree(descriptor); }
    UserOnlySecurity(const UserOnlySecurity&) = delete;
    UserOnlySecurity& operator=(const UserOnlySecurity&) = delete;

    bool isValid() const noexcept { return descriptor != nullptr; }
    SECURITY_ATTRIBUTES* get() noexcept { return &attributes; }

private:
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    SECURITY_ATTRIBUTES attributes{};
};

DWORD millisecondsUntil(Clock::time_point deadline)
{
    // Handled first, because the time left until max() would not fit into a DWORD.
    if (deadline == Clock::time_point::max())
        return INFINITE;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A deadline that has passed gives 0, which still lets an operation that is already complete
    // succeed.
    return left > 0 ? static_cast<DWORD>(left) : 0;
}

/** Runs one overlapped operation on a handle to its end, the deadline or the
    stop event (nullptr: none), whichever comes first. `begin` starts it and
    returns false when it failed at once. An operation that does not end in
    time is cancelled before this returns, so its buffer is free again. */
template <typename Begin>
bool runOverlapped(HANDLE file, HANDLE stop, Clock::time_point deadline, DWORD& bytes, Begin&& begin)
{
    bytes = 0;
    const UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (event == nullptr)
        return false;
    // The system writes to this structure and to the caller's buffer until the operation is over,
    // so no path may return while it is pending.
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    // ERROR_IO_PENDING is the normal case of an operation that goes on in the background; other
    // errors mean that nothing was started.
    if (! begin(overlapped) && ::GetLastError() != ERROR_IO_PENDING)
        return false;

    // When both are signalled the wait reports the lower index, so a finished operation wins over
    // the stop event.
    const HANDLE events[] = {event.get(), stop};
    const DWORD count = stop != nullptr ? 2 : 1;
    if (::WaitForMultipleObjects(count, events, FALSE, millisecondsUntil(deadline)) == WAIT_OBJECT_0)
        return ::GetOverlappedResult(file, &overlapped, &bytes, FALSE) != 0;
    ::CancelIoEx(file, &overlapped);
    ::GetOverlappedResult(file, &overlapped, &bytes, TRUE);
    // CancelIoEx only requests the cancellation; the waiting GetOverlappedResult sees it through.
    // An operation that completes in just that moment counts as failed all the same.
    return false;
}

bool readSome(HANDLE pipe, HANDLE stop, Clock::time_point deadline, std::uint8_t* buffer, DWORD size, DWORD& got)
{
    // Ends with whatever has arrived, up to the size given, so a message may need several calls.
    // The count comes from GetOverlappedResult, hence the null pointer in its place.
    return runOverlapped(pipe, stop, deadline, got,
                         [&](OVERLAPPED& overlapped)
                         { return ::ReadFile(pipe, buffer, size, nullptr, &overlapped) != 0; });
}

bool writeAll(HANDLE pipe, HANDLE stop, Clock::time_point deadline, const std::uint8_t* data, std::size_t size)
{
    // The deadline covers the whole message: 10000 bytes go out as 4096, 4096 and 1808 within the
    // same limit. A write of 0 bytes counts as a failure, or the loop might never end.
    while (size > 0)
    {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, pipeBufferSize));
        if (! runOverlapped(pipe, stop, deadline, written,
                            [&](OVERLAPPED& overlapped)
                            { return ::WriteFile(pipe, data, chunk, nullptr, &overlapped) != 0; }) ||
            written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

/** The first librarian's pipe, served one client at a time on a thread of its
    own; each client has a deadline, so a silent one holds nobody up for long. */
class PipeServer final : public CZTRInstanceListener
{
public:
    // Takes over both handles. The stop event is a manual-reset one: once set it stays set, so
    // every later wait of the thread ends at once too.
    PipeServer(UniqueHandle claimedMutex, UniqueHandle listeningPipe, int connectionDeadlineMs)
        : mutex(std::move(claimedMutex)), pipe(std::move(listeningPipe)),
          stop(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), deadlineMs(connectionDeadlineMs)
    {
    }

    ~PipeServer() override
    {
        // Wakes the thread from whichever pipe wait it is in. A delivery under way is waited for,
        // so the listener must not be destroyed from within its own delivery.
        if (stop != nullptr)
            ::SetEvent(stop.get());
        if (thread.joinable())
            thread.join();
        // The pipe closes before the mutex: a launch that finds no mutex finds no pipe either.
        pipe.reset();
        mutex.reset();
    }

    bool start(Delivery newDelivery) override
    {
        // One successful start per server. Without a stop event the thread could not be ended, so
        // it is not begun.
        if (thread.joinable() || ! newDelivery || stop == nullptr)
            return false;
        // Set before the thread exists, which then reads it without a lock.
        delivery = std::move(newDelivery);
        try
        {
            thread = std::thread([this] { run(); });
        }
        catch (const std::system_error&)
        {
            // The thread is still not joinable here, so start() may be tried again.
            return false;
        }
        return true;
    }

private:
    bool stopped() const { return ::WaitForSingleObject(stop.get(), 0) == WAIT_OBJECT_0; }

    void run()
    {
        // The one pipe instance is used again for each client. While one is being served, others
        // fail to connect and try again from claimOrHandOver().
        while (! stopped())
        {
            DWORD ignored = 0;
            // Waiting for a client has no time limit; the stop event ends it.
            const bool connected = runOverlapped(pipe.get(), stop.get(), Clock::time_point::max(), ignored,
                                                 [this](OVERLAPPED& overlapped)
                                                 {
                                                     if (::ConnectNamedPipe(pipe.get(), &overlapped))
                                                         return true;
                                                     // A client that came before we waited for it.
                                                     if (::GetLastError() != ERROR_PIPE_CONNECTED)
                                                         return false;
                                                     ::SetEvent(overlapped.hEvent);
                                                     // In this case no overlapped operation was begun, so
                                                     // without the SetEvent runOverlapped() would go on
                                                     // waiting for a client that is already there.
                                                     return true;
                                                 });
            if (connected)
                serveClient();
            ::DisconnectNamedPipe(pipe.get());
            // Waits on the stop event instead of sleeping, so a shutdown is not held up by the
            // pause.
            if (! connected)
                ::WaitForSingleObject(stop.get(), static_cast<DWORD>(retryPause.count())); // no busy loop on errors
        }
    }

    void serveClient()
    {
        // One limit for the whole conversation, from the first byte to the client's closing,
        // however many reads it takes.
        const auto deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
        std::vector<std::uint8_t> received;
        std::uint8_t buffer[pipeBufferSize];
        for (;;)
        {
            DWORD got = 0;
            if (! readSome(pipe.get(), stop.get(), deadline, buffer, sizeof(buffer), got) || got == 0)
                return;
            received.insert(received.end(), buffer, buffer + got);
            // Scans everything received so far, as a message may come in pieces; an incomplete one
            // leads to another read. Since the size is checked after each read, the buffer
            // outgrows the limit by less than one further read buffer before the client is
            // dropped.
            const auto scan = CZTRInstanceMessage::scan(received.data(), received.size());
            if (scan == CZTRInstanceMessage::Scan::invalid || received.size() > CZTRInstanceMessage::maxSize)
                return;
            if (scan == CZTRInstanceMessage::Scan::complete)
                break;
        }
        const auto arguments = CZTRInstanceMessage::parse(received.data(), received.size());
        // No answer is sent, so the client takes the attempt as failed.
        if (! arguments)
            return;
        const auto answer = CZTRInstanceMessage::acknowledgement;
        // Answered before delivering, so the client does not wait for the delivery. If the answer
        // cannot be written the arguments are dropped, because the client will count this attempt
        // as failed and may send them again.
        if (! writeAll(pipe.get(), stop.get(), deadline, &answer, 1))
            return;

        juce::StringArray list;
        for (const auto& argument : *arguments)
            list.add(juce::String::fromUTF8(argument.data(), static_cast<int>(argument.size())));
        // Runs on the server's thread and keeps the next client waiting until it returns.
        delivery(list);

        // Disconnecting drops what the client has not read yet: wait until it
        // has read the answer and closed its end.
        DWORD ignored = 0;
        // The result does not matter: the read ends when the client closes its end, or at the
        // deadline if it does not.
        readSome(pipe.get(), stop.get(), deadline, buffer, sizeof(buffer), ignored);
    }

    // Never locked: that the name exists is the whole claim, and the name goes with its last
    // handle.
    UniqueHandle mutex;
    UniqueHandle pipe;
    UniqueHandle stop;
    int deadlineMs;
    Delivery delivery;
    std::thread thread;
};

/** Whether the process at the pipe's other end runs as this user: a pipe name
    somebody else made first must not receive our file names. */
bool servedByUser(HANDLE pipe, const std::wstring& sid)
{
    ULONG processId = 0;
    if (! ::GetNamedPipeServerProcessId(pipe, &processId))
        return false;
    const UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    // A failed lookup gives an empty SID, which cannot match, since claimOrHandOver() gives up
    // early when its own is empty.
    return process != nullptr && userSidOf(process.get()) == sid;
}

bool handOver(const std::wstring& pipeName, const std::wstring& sid, const std::vector<std::uint8_t>& message,
              int timeoutMs)
{
    // Shared by the writing and the wait for the answer. Opening does not wait at all: it fails at
    // once when the pipe is missing or busy.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Identification only: the first librarian may learn who we are, not act as us.
    const auto pipe =
        adopt(::CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
    // Checked before the first byte is written, so a pipe of another user gets none of the
    // message.
    if (pipe == nullptr || ! servedByUser(pipe.get(), sid))
        return false;
    if (! writeAll(pipe.get(), nullptr, deadline, message.data(), message.size()))
        return false;
    std::uint8_t answer = 0;
    DWORD got = 0;
    return readSome(pipe.get(), nullptr, deadline, &answer, 1, got) && got == 1 &&
           answer == CZTRInstanceMessage::acknowledgement;
}

std::vector<std::string> toUtf8(const juce::StringArray& arguments)
{
    std::vector<std::string> result;
    for (const auto& argument : arguments)
        result.emplace_back(argument.toStdString());
    return result;
}

// "C:\a" and "\\server\share" count as absolute; "C:a" and "\a" do not, as they depend on the
// current folder or drive.
bool isAbsolute(const juce::String& path)
{
    const auto isSeparator = [](juce::juce_wchar c) { return c == '\\' || c == '/'; };
    if (path.length() >= 2 && isSeparator(path[0]) && isSeparator(path[1]))
        return true; // \\server\share
    return path.length() >= 3 && juce::CharacterFunctions::isLetter(path[0]) && path[1] == ':' && isSeparator(path[2]);
}
} // namespace

CZTRInstanceClaim::Result CZTRPipeHandOver::claimOrHandOver(const juce::StringArray& arguments)
{
    return claimOrHandOver(arguments, Options());
}

CZTRInstanceClaim::Result CZTRPipeHandOver::claimOrHandOver(const juce::StringArray& arguments, const Options& options)
{
    using Outcome = CZTRInstanceClaim::Outcome;
    CZTRInstanceClaim::Result result;
    const auto sid = userSidOf(::GetCurrentProcess());
    DWORD session = 0;
    UserOnlySecurity security(sid);
    // This and the later failures return the result with the outcome it was constructed with.
    if (sid.empty() || ! security.isValid() || ! ::ProcessIdToSessionId(::GetCurrentProcessId(), &session))
        return result;
    // "Local\" already confines the mutex to the session. Pipe names are shared by all sessions,
    // so the session number is part of the name: base name "App" in session 2 gives "App-", the
    // SID and "-2".
    const auto mutexName = L"Local\\" + options.baseName + L"-" + sid;
    const auto pipeName = L"\\\\.\\pipe\\" + options.baseName + L"-" + sid + L"-" + std::to_wstring(session);

    // Encoded before the first attempt: the arguments are the same for all.
    const auto message = CZTRInstanceMessage::encode(
        toUtf8(makeArgumentsAbsolute(arguments, juce::File::getCurrentWorkingDirectory().getFullPathName())));
    const auto deadline = Clock::now() + std::chrono::milliseconds(options.connectWindowMs);
    for (;;)
    {
        UniqueHandle mutex(::CreateMutexW(security.get(), FALSE, mutexName.c_str()));
        // Read at once, before another call can overwrite it. CreateMutexW succeeds for an
        // existing name too, and only this error tells the two cases apart; of several launches at
        // the same time, just one creates the name.
        const bool alreadyThere = ::GetLastError() == ERROR_ALREADY_EXISTS;
        if (mutex == nullptr)
            return result;
        if (! alreadyThere)
        {
            // One instance only, and only if nobody made the name before us.
            auto pipe = adopt(::CreateNamedPipeW(
                pipeName.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, pipeBufferSize,
                pipeBufferSize, 0, security.get()));
            // Returning closes the mutex as well, so a later launch can make the claim.
            if (pipe == nullptr)
                return result;
            result.outcome = Outcome::firstInstance;
            // The pipe exists from here on, but nobody answers until start() is called; a client
            // that connects earlier waits up to its own timeout.
            result.listener =
                std::make_unique<PipeServer>(std::move(mutex), std::move(pipe), options.connectionDeadlineMs);
            return result;
        }
        // Kept open, this handle would keep the name alive after the first instance has ended, and
        // no launch could take its place.
        mutex.reset();
        // Looked at only after the claim, so arguments that cannot be encoded do not keep a launch
        // from becoming the first instance.
        if (! message)
            return result; // too long to hand over
        if (handOver(pipeName, sid, *message, options.acknowledgementTimeoutMs))
        {
            result.outcome = Outcome::handedOver;
            return result;
        }
        // Checked after an attempt, so even a window of 0 allows one. The last attempt may run
        // past the window by its acknowledgement timeout.
        if (Clock::now() >= deadline)
            return result;
        // The first instance may have its mutex but not yet its pipe, be busy with another client,
        // or be closing. The next round begins with the mutex again, so this launch takes over if
        // the other has gone.
        std::this_thread::sleep_for(retryPause);
    }
}

// Needed because the receiving process has a current folder of its own, where a relative path
// would lead elsewhere.
juce::StringArray CZTRPipeHandOver::makeArgumentsAbsolute(const juce::StringArray& arguments,
                                                          const juce::String& currentDirectory)
{
    juce::StringArray result;
    const bool haveBase = isAbsolute(currentDirectory);
    for (int index = 0; index < arguments.size(); ++index)
    {
        const auto& argument = arguments[index];
        if (argument == "-NS")
        {
            result.add(argument);
            // The argument after it is passed on untouched, and the increment keeps the loop from
            // treating it as a path.
            if (index + 1 < arguments.size())
                result.add(arguments[++index]);
            continue;
        }
        if (argument.isEmpty() || argument.startsWithChar('-') || isAbsolute(argument) || ! haveBase ||
            (argument.length() >= 2 && argument[1] == ':')) // another drive's own folder: unknown here
        {
            result.add(argument);
            continue;
        }
        // A path from the root of the current drive; double separators were dealt with above. From
        // "D:\work", "/a/b" becomes "D:\a\b". A network folder has no drive letter to put in
        // front, so there the argument stays as it is.
        if (argument.startsWithChar('\\') || argument.startsWithChar('/'))
        {
            const auto isUncBase = currentDirectory.startsWith("\\\\") || currentDirectory.startsWith("//");
            result.add(isUncBase ? argument : currentDirectory.substring(0, 2) + argument.replaceCharacter('/', '\\'));
            continue;
        }
        // Parent steps are resolved as well: "..\x.syx" from "D:\work\set" becomes
        // "D:\work\x.syx".
        result.add(juce::File(currentDirectory).getChildFile(argument).getFullPathName());
    }
    return result;
}

CZTRInstanceClaim::Result CZTRInstanceClaim::claimOrHandOver(int argc, const char* const* argv)
{
    return CZTRPipeHandOver::claimOrHandOver(CZTRProcess::arguments(argc, argv));
}
