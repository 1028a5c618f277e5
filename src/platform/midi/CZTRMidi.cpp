/*
 * Carries MIDI between the port service and the registered listeners. Input chunks are copied into
 * a queue by the service's callback; one receive thread takes them off, runs them through the
 * parser and calls the listeners. Output goes out on the caller's own thread, and a long message
 * then queues a notice so that the listeners hear of it on the receive thread too. Nothing queued
 * is delivered until Create has started that thread, and Release ends it with a queue entry of its
 * own.
 */
#include "platform/midi/CZTRMidi.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{
// Guards traceHook and stays held while the hook runs. The mutex is not recursive, so a hook must
// not install or fetch a hook, nor call anything that traces.
std::mutex traceHookLock;
std::atomic<CZTRMidiTap*> installedTap{nullptr};

void tapMessage(CZTRMidiTap::Direction direction, int port, const std::uint8_t* bytes, size_t size)
{
    // The pointer is loaded once, so the null check and the call use the same tap. The acquire
    // pairs with the release in setTap: a thread that sees the tap also sees what was written
    // before it was installed.
    if (auto* tap = installedTap.load(std::memory_order_acquire))
        tap->midiMessage(direction, port, bytes, size);
}
std::function<void(const juce::String&)> traceHook;
} // namespace

class CZTRMidi::ReceiveThread final : public juce::Thread
{
public:
    explicit ReceiveThread(CZTRMidi& owner) : juce::Thread("CZTRMidi receive"), driver(owner) {}
    void run() override { driver.receiveLoop(); }

private:
    CZTRMidi& driver;
};

/** Hands the chunks of one opening of the input to the receive thread. */
class CZTRMidi::InputCallback final : public CZTRMidiInputCallback
{
public:
    InputCallback(CZTRMidi& owner, juce::uint64 openingGeneration) : driver(owner), generation(openingGeneration) {}

    void midiBytesReceived(const std::uint8_t* bytes, size_t size) override
    {
        // The bytes are copied because they are parsed later, on another thread. The generation
        // lets receiveLoop tell whether this opening is still the current one.
        Notification notification{Notification::Kind::inputChunk, std::vector<std::uint8_t>(bytes, bytes + size),
                                  generation, 0};
        driver.post(std::move(notification));
    }

private:
    CZTRMidi& driver;
    juce::uint64 generation;
};

/** Hands the parser's messages to the listeners, under the listener lock. */
class CZTRMidi::ParsedInput final : public CZTRMidiInputParser::Receiver
{
public:
    explicit ParsedInput(CZTRMidi& owner) : driver(owner), parser(*this) {}

    CZTRMidiInputParser& getParser() noexcept { return parser; }

    void shortMessage(const CZTRMidiMessage& message) override
    {
        tapMessage(CZTRMidiTap::Direction::received, driver.inputPort, message.GetData(), message.GetSize());
        driver.notifyShort(message);
    }

    void sysExProgress(int byteCount, const std::uint8_t* chunkStart) override
    {
        const std::lock_guard<std::recursive_mutex> lock(driver.listenerLock);
        for (auto* listener : driver.listeners)
            listener->OnSysExProgress(driver, byteCount, chunkStart);
    }

    void sysExComplete(const CZTRMidiMessage& message, int byteCount, const std::uint8_t* chunkStart) override
    {
        tapMessage(CZTRMidiTap::Direction::received, driver.inputPort, message.GetData(), message.GetSize());
        const std::lock_guard<std::recursive_mutex> lock(driver.listenerLock);
        for (auto* listener : driver.listeners)
        {
            // The final chunk counts as progress too, so a listener gets OnSysExProgress and then
            // OnSysEx before the next listener is called.
            listener->OnSysExProgress(driver, byteCount, chunkStart);
            listener->OnSysEx(driver, message);
        }
    }

private:
    CZTRMidi& driver;
    CZTRMidiInputParser parser;
};

CZTRMidi::CZTRMidi() : parsedInput(std::make_unique<ParsedInput>(*this)) {}

CZTRMidi::~CZTRMidi()
{
    // The ports close while the receive thread still exists, so the input callback has stopped
    // posting before the queue's reader goes. Release is virtual, but called from here it runs
    // this class's version.
    MidiOutClose();
    MidiInClose();
    Release();
}

void CZTRMidi::setTraceHook(std::function<void(const juce::String&)> hook)
{
    const std::lock_guard<std::mutex> lock(traceHookLock);
    traceHook = std::move(hook);
}

void CZTRMidi::setTap(CZTRMidiTap* tap) noexcept { installedTap.store(tap, std::memory_order_release); }

std::function<void(const juce::String&)> CZTRMidi::getTraceHook()
{
    const std::lock_guard<std::mutex> lock(traceHookLock);
    return traceHook;
}

const char* CZTRMidi::failureOr(const char* text) noexcept
{
    // Callers also take, and discard, a failure just before the service call, so that an older
    // report is not mistaken for the result of that call.
    const char* failure = CZTRMidiFailure::take();
    return failure != nullptr ? failure : text;
}

void CZTRMidi::trace(const char* operation, const char* text)
{
    const std::lock_guard<std::mutex> lock(traceHookLock);
    if (traceHook)
        // Joined rather than formatted: the framework formats with the wide
        // printf, which on Windows reads "%s" as a wide string.
        traceHook(juce::String("CZTRMidi::") + operation + "() - " + text);
}

void CZTRMidi::Create(const juce::String&)
{
    if (thread != nullptr)
        return;
    thread = std::make_unique<ReceiveThread>(*this);
    // The highest priority the system grants; where it refuses, the thread runs
    // at the normal one.
    if (! thread->startThread(juce::Thread::Priority::highest) && ! thread->startThread())
    {
        // Leaves thread null, so a later Create can try again and Release has nothing to stop.
        thread.reset();
        trace("Create", "Faild to create thread.");
    }
}

bool CZTRMidi::Release()
{
    if (thread != nullptr)
    {
        // The quit entry goes to the back of the queue, so whatever was posted earlier is handled
        // first. The wait of -1 has no time limit, which means Release must not be called from a
        // listener on the receive thread.
        post({Notification::Kind::quit, {}, 0, 0});
        thread->stopThread(-1);
        thread.reset();
    }
    return true;
}

int CZTRMidi::GetMidiInDeviceCount() { return static_cast<int>(CZTRMidiService::get().getInputPorts().size()); }
int CZTRMidi::GetMidiOutDeviceCount() { return static_cast<int>(CZTRMidiService::get().getOutputPorts().size()); }

juce::String CZTRMidi::GetMidiInDeviceName(int index)
{
    const auto ports = CZTRMidiService::get().getInputPorts();
    // The port list is fetched anew on each call, so an index taken from an earlier count may be
    // out of range by now; it then gives an empty name.
    if (index < 0 || index >= static_cast<int>(ports.size()))
    {
        std::printf("Faild to midiInGetDevCaps()\n");
        return {};
    }
    return ports[static_cast<size_t>(index)].name;
}

juce::String CZTRMidi::GetMidiOutDeviceName(int index)
{
    const auto ports = CZTRMidiService::get().getOutputPorts();
    if (index < 0 || index >= static_cast<int>(ports.size()))
    {
        std::printf("Faild to midiOutGetDevCaps()\n");
        return {};
    }
    return ports[static_cast<size_t>(index)].name;
}

bool CZTRMidi::MidiInOpen(int index)
{
    if (input != nullptr)
    {
        trace("MidiInOpen", "MIDI IN already opened.");
        return false;
    }
    if (index < 0 || index >= GetMidiInDeviceCount())
    {
        trace("MidiInOpen", "Not found MIDI IN device.");
        return false;
    }

    juce::uint64 generation;
    {
        // receiveLoop compares generations under queueLock, so the change is made under it as
        // well. It is let go before processingLock is taken below.
        const std::lock_guard<std::mutex> lock(queueLock);
        generation = ++inputGeneration;
    }
    {
        const std::lock_guard<std::mutex> lock(processingLock);
        // A SysEx message left half received by an earlier opening must not be continued with
        // bytes from this one.
        parsedInput->getParser().reset();
    }

    // The callback exists before the port opens, since it is handed to the service by reference.
    // If opening fails, it is destroyed on return; otherwise the move into inputCallback leaves
    // its address unchanged.
    auto callback = std::make_unique<InputCallback>(*this, generation);
    CZTRMidiFailure::take();
    input = CZTRMidiService::get().openInput(index, *callback);
    if (input == nullptr)
    {
        trace("MidiInOpen", failureOr("Faild to midiInOpen()"));
        return false;
    }
    inputCallback = std::move(callback);
    inDeviceId = index;
    inputPort = index;
    return true;
}

bool CZTRMidi::MidiOutOpen(int index)
{
    if (IsMidiOutOpen())
    {
        trace("MidiOutOpen", "MIDI OUT already opened.");
        return false;
    }
    if (index < 0 || index >= GetMidiOutDeviceCount())
    {
        trace("MidiOutOpen", "Not found MIDI OUT device.");
        return false;
    }

    CZTRMidiFailure::take();
    auto connection = CZTRMidiService::get().openOutput(index);
    if (connection == nullptr)
    {
        trace("MidiOutOpen", failureOr("Faild to midiOutOpen()"));
        return false;
    }
    // The service call above runs without the lock; only putting the connection in place, where
    // senders on other threads can see it, needs it.
    const std::lock_guard<std::mutex> lock(outputLock);
    output = std::move(connection);
    outDeviceId = index;
    outputPort = index;
    return true;
}

bool CZTRMidi::MidiInOpenByName(const juce::String& name)
{
    // Where several ports share the name, the lowest index is opened. When none matches, the
    // result is false without a trace line.
    const int count = GetMidiInDeviceCount();
    for (int index = 0; index < count; ++index)
        if (GetMidiInDeviceName(index) == name)
            return MidiInOpen(index);
    return false;
}

bool CZTRMidi::MidiOutOpenByName(const juce::String& name)
{
    const int count = GetMidiOutDeviceCount();
    for (int index = 0; index < count; ++index)
        if (GetMidiOutDeviceName(index) == name)
            return MidiOutOpen(index);
    return false;
}

void CZTRMidi::MidiInClose()
{
    if (input == nullptr)
        return;
    inDeviceId = -1;
    inputPort = -1;

    // After this the service calls the callback no more.
    CZTRMidiFailure::take();
    input.reset();
    if (const char* failure = CZTRMidiFailure::take())
        trace("MidiInClose", failure);
    {
        // Opening and closing both count up: if an opening got generation 5, closing it makes 6
        // and the next opening tags its chunks 7, so a queued chunk tagged 5 can never match
        // again.
        const std::lock_guard<std::mutex> lock(queueLock);
        ++inputGeneration; // chunks still queued are dropped
    }
    {
        // Waits for a chunk the receive thread may be parsing right now.
        const std::lock_guard<std::mutex> lock(processingLock);
    }
    // Comes last because the connection was opened with a reference to this object.
    inputCallback.reset();
}

void CZTRMidi::MidiOutClose()
{
    // Held until the connection is destroyed, so closing waits for a send in progress, and later
    // senders find no output and return false.
    const std::lock_guard<std::mutex> lock(outputLock);
    if (output == nullptr)
        return;
    outDeviceId = -1;
    outputPort = -1;
    CZTRMidiFailure::take();
    output.reset();
    if (const char* failure = CZTRMidiFailure::take())
        trace("MidiOutClose", failure);
}

bool CZTRMidi::IsMidiInOpen() const { return input != nullptr; }

bool CZTRMidi::IsMidiOutOpen() const
{
    // The method is const but outputLock is not mutable, hence the cast.
    const std::lock_guard<std::mutex> lock(const_cast<std::mutex&>(outputLock));
    return output != nullptr;
}

int CZTRMidi::messageLength(std::uint8_t status) noexcept
{
    return static_cast<int>(CZTRMidiInputParser::messageLength(status));
}

bool CZTRMidi::SendShort(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    const std::lock_guard<std::mutex> lock(outputLock);
    if (output == nullptr)
        return false;
    const std::uint8_t bytes[] = {status, data1, data2};
    // The status decides how many of the three bytes go out: 0x90 sends all three, 0xC0 sends two
    // and leaves out data2, 0xF8 sends one. The result says that the output was open, not that the
    // send succeeded.
    output->send(bytes, static_cast<size_t>(messageLength(status)));
    tapMessage(CZTRMidiTap::Direction::sent, outputPort, bytes, static_cast<size_t>(messageLength(status)));
    return true;
}

bool CZTRMidi::Out(int length, const std::uint8_t* bytes)
{
    {
        const std::lock_guard<std::mutex> lock(outputLock);
        if (output == nullptr)
            return false;
        CZTRMidiFailure::take();
        // The sign is tested before the cast, which would turn -1 into a huge size.
        if (length < 0 || ! output->send(bytes, static_cast<size_t>(length)))
        {
            trace("Out", failureOr("Faild to midiOutLongMsg()"));
            return false;
        }
        // Sent, but the buffer could not be taken back from the system.
        if (const char* failure = CZTRMidiFailure::take())
            trace("Win32SendComplete", failure);
    }
    // Reached only after a successful send, and with outputLock already released, so neither the
    // tap nor the queue runs under it.
    tapMessage(CZTRMidiTap::Direction::sent, outputPort, bytes, static_cast<size_t>(length));
    // The buffer comes back: the listeners hear of it on the receive thread.
    post({Notification::Kind::outputDone, {}, 0, length});
    return true;
}

bool CZTRMidi::Send(const CZTRMidiMessage& message)
{
    // Only the SysEx path leads to OnLongMessageSent; short messages post no notice.
    if (message.IsSysEx())
        return Out(static_cast<int>(message.GetSize()), message.GetData());
    return SendShort(message.GetStatus(), message.GetData1(), message.GetData2());
}

void CZTRMidi::AddListener(CZTRMidiListener* listener)
{
    const std::lock_guard<std::recursive_mutex> lock(listenerLock);
    // The pointer is not owned, and duplicates are kept: a listener added twice is called twice
    // for each event.
    listeners.push_back(listener);
}

void CZTRMidi::RemoveListener(CZTRMidiListener* listener)
{
    const std::lock_guard<std::recursive_mutex> lock(listenerLock);
    // Removes one registration, the earliest. As the lock is held while listeners are called, a
    // removal from another thread waits for a round of calls in progress.
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end())
        listeners.erase(found);
}

void CZTRMidi::RemoveAllListeners()
{
    const std::lock_guard<std::recursive_mutex> lock(listenerLock);
    listeners.clear();
}

void CZTRMidi::post(Notification notification)
{
    {
        const std::lock_guard<std::mutex> lock(queueLock);
        // Only input counts towards the limit; quit and output notices are queued however full it
        // is. With 1,048,000 bytes waiting, a chunk of 576 just reaches the limit of 1,048,576 and
        // is kept, while one of 577 is dropped.
        if (notification.kind == Notification::Kind::inputChunk)
        {
            // A flood the listeners cannot keep up with is dropped, not hoarded.
            if (queuedInputBytes + notification.bytes.size() > maxQueuedInputBytes)
            {
                inputLost = true;
                return;
            }
            queuedInputBytes += notification.bytes.size();
            // The first chunk accepted after a gap carries the mark and clears it, so the parser
            // is reset exactly where the bytes are missing.
            notification.afterLostInput = std::exchange(inputLost, false);
        }
        queue.push_back(std::move(notification));
    }
    queueSignal.notify_one();
}

void CZTRMidi::receiveLoop()
{
    for (;;)
    {
        std::unique_lock<std::mutex> lock(queueLock);
        queueSignal.wait(lock, [this] { return ! queue.empty(); });
        auto notification = std::move(queue.front());
        queue.pop_front();
        // Stale chunks give back their share too. The other kinds carry no bytes and subtract
        // nothing.
        queuedInputBytes -= notification.bytes.size();
        // Entries queued behind the quit stay unhandled.
        if (notification.kind == Notification::Kind::quit)
            return;

        // Taken before the queue lock is let go, so a closing input waits for it.
        const std::lock_guard<std::mutex> processing(processingLock);
        const bool current =
            notification.kind != Notification::Kind::inputChunk || notification.inputGeneration == inputGeneration;
        // Released before the listeners run, so the service and senders can go on posting while a
        // slow listener works. processingLock stays held until the end of this turn.
        lock.unlock();
        if (current)
            handle(notification);
    }
}

void CZTRMidi::handle(const Notification& notification)
{
    if (notification.kind == Notification::Kind::outputDone)
    {
        const std::lock_guard<std::recursive_mutex> lock(listenerLock);
        for (auto* listener : listeners)
            listener->OnLongMessageSent(*this, notification.length);
        return;
    }
    auto& parser = parsedInput->getParser();
    // Without this, a SysEx message begun before the gap would be joined to bytes from after it.
    if (notification.afterLostInput)
        parser.reset();
    if (! notification.bytes.empty())
        parser.parse(notification.bytes.data(), notification.bytes.size());
}

void CZTRMidi::notifyShort(const CZTRMidiMessage& message)
{
    const std::lock_guard<std::recursive_mutex> lock(listenerLock);
    for (auto* listener : listeners)
        listener->OnShortMessage(*this, message);
}
