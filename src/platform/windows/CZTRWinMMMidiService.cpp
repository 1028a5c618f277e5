#include "platform/windows/CZTRWinMMMidiService.h"

#include "platform/midi/CZTRSystemMidiService.h"

#include <array>
#include <mutex>

CZTRMidiService& systemMidiService()
{
    static CZTRWinMMMidiService winmm;
    return winmm;
}

const CZTRWinMMFunctions& CZTRWinMMFunctions::system()
{
    static const CZTRWinMMFunctions functions{
        midiInGetNumDevs,  midiInGetDevCapsW,  midiInOpen,   midiInPrepareHeader,  midiInUnprepareHeader,
        midiInAddBuffer,   midiInStart,        midiInStop,   midiInReset,          midiInClose,
        midiOutGetNumDevs, midiOutGetDevCapsW, midiOutOpen,  midiOutPrepareHeader, midiOutUnprepareHeader,
        midiOutShortMsg,   midiOutLongMsg,     midiOutReset, midiOutClose};
    return functions;
}

namespace
{
/** The length of a short message from its status byte (0 for a data byte or
    the start or end of a system exclusive message). */
size_t shortMessageLength(std::uint8_t status)
{
    if (status < 0x80 || status == 0xf0 || status == 0xf7)
        return 0;
    if (status < 0xf0)
        return (status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0 ? 2 : 3;
    switch (status)
    {
    case 0xf1:
    case 0xf3:
        return 2;
    case 0xf2:
        return 3;
    default:
        return 1;
    }
}

juce::String portName(const WCHAR* name, UINT index, const char* kind)
{
    const juce::String text(name);
    return text.isNotEmpty() ? text : juce::String(kind) + " " + juce::String(index + 1);
}

/** The ports of one direction by their capabilities; a port whose
    capabilities cannot be read keeps its index under a made-up name. */
template <typename Capabilities, typename GetCapabilities>
std::vector<CZTRMidiPortInfo> listPorts(UINT count, GetCapabilities getCapabilities, const char* kind)
{
    std::vector<CZTRMidiPortInfo> ports;
    for (UINT index = 0; index < count; ++index)
    {
        Capabilities capabilities{};
        if (getCapabilities(index, &capabilities, sizeof(capabilities)) == MMSYSERR_NOERROR)
            ports.push_back({portName(capabilities.szPname, index, kind), capabilities.wMid, capabilities.wPid});
        else
            ports.push_back({portName(nullptr, index, kind), -1, -1});
    }
    return ports;
}
} // namespace

namespace
{
// An input port and its buffers: the system calls `received` on a thread of
// its own, and holds the buffers until the port closes.
class InputPort
{
public:
    static constexpr auto bufferSize = CZTRWinMMMidiService::inputBufferSize;
    static constexpr auto bufferCount = CZTRWinMMMidiService::inputBufferCount;
    /** How often a close that the system answers with "still playing" is tried,
        10 ms apart, before the port is given up as open. */
    static constexpr int closeAttempts = 100;

    InputPort(const CZTRWinMMFunctions& functions, CZTRMidiInputCallback& inputCallback)
        : winmm(functions), callback(inputCallback)
    {
    }

    /** Opens the port, hands the buffers to the system and starts; on a failure
        at any step undoes the steps before it and reports the step. */
    bool open(UINT index)
    {
        if (winmm.inOpen(&handle, index, reinterpret_cast<DWORD_PTR>(&received), reinterpret_cast<DWORD_PTR>(this),
                         CALLBACK_FUNCTION) != MMSYSERR_NOERROR)
        {
            handle = nullptr;
            CZTRMidiFailure::report("Faild to midiInOpen()");
            return false;
        }
        for (auto& buffer : buffers)
        {
            buffer.header.lpData = buffer.data.data();
            buffer.header.dwBufferLength = bufferSize;
            if (winmm.inPrepareHeader(handle, &buffer.header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR)
                return closeAfterFailure("Faild to midiInPrepareHeader()");
            buffer.prepared = true;
            if (winmm.inAddBuffer(handle, &buffer.header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR)
                return closeAfterFailure("Faild to midiInAddBuffer()");
        }
        if (winmm.inStart(handle) != MMSYSERR_NOERROR)
            return closeAfterFailure("Faild to midiInStart()");
        return true;
    }

    /** Once this begins, the callback is never called again: a delivery under
        way is waited for, and the buffers the reset returns stay returned. A
        failed stop or reset is reported, and the port is closed all the same.
        A port the system does not let go (a buffer it will not give back, a
        close it keeps refusing) stays open: see isOpen. */
    void close()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            closing = true;
        }
        const bool stopped = winmm.inStop(handle) == MMSYSERR_NOERROR;
        const bool reset = winmm.inReset(handle) == MMSYSERR_NOERROR;
        if (! stopped || ! reset)
            CZTRMidiFailure::report(stopped ? "Faild to midiInReset()" : "Faild to midiInStop()");
        bool released = true;
        for (auto& buffer : buffers)
            if (buffer.prepared)
            {
                buffer.prepared = winmm.inUnprepareHeader(handle, &buffer.header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR;
                released = released && ! buffer.prepared;
            }
        if (! released)
            return;
        for (int attempt = 1; attempt <= closeAttempts; ++attempt)
        {
            const auto result = winmm.inClose(handle);
            if (result == MMSYSERR_NOERROR)
            {
                handle = nullptr;
                return;
            }
            if (result != MIDIERR_STILLPLAYING)
                return;
            ::Sleep(10);
        }
    }

    /** True while the system holds the port, and with it this object's buffers
        and its address for the callback. */
    bool isOpen() const { return handle != nullptr; }

private:
    struct Buffer
    {
        MIDIHDR header{};
        std::array<char, bufferSize> data{};
        bool prepared = false;
    };

    bool closeAfterFailure(const char* step)
    {
        close();
        CZTRMidiFailure::report(step);
        return false;
    }

    static void CALLBACK received(HMIDIIN, UINT message, DWORD_PTR instance, DWORD_PTR first, DWORD_PTR)
    {
        auto& input = *reinterpret_cast<InputPort*>(instance);
        const std::lock_guard<std::mutex> lock(input.mutex);
        if (input.closing)
            return;
        if (message == MIM_DATA)
            input.receivedShort(static_cast<DWORD>(first));
        else if (message == MIM_LONGDATA)
            input.receivedLong(*reinterpret_cast<MIDIHDR*>(first));
    }

    void receivedShort(DWORD packed)
    {
        const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(packed & 0xff),
                                       static_cast<std::uint8_t>((packed >> 8) & 0xff),
                                       static_cast<std::uint8_t>((packed >> 16) & 0xff)};
        if (const auto length = shortMessageLength(bytes[0]); length > 0)
            callback.midiBytesReceived(bytes, length);
    }

    void receivedLong(MIDIHDR& header)
    {
        if (header.dwBytesRecorded > 0)
            callback.midiBytesReceived(reinterpret_cast<const std::uint8_t*>(header.lpData), header.dwBytesRecorded);
        // Handed back for the next piece of a long message.
        header.dwBytesRecorded = 0;
        winmm.inAddBuffer(handle, &header, sizeof(MIDIHDR));
    }

    const CZTRWinMMFunctions& winmm;
    CZTRMidiInputCallback& callback;
    HMIDIIN handle = nullptr;
    std::mutex mutex; // guards closing and the deliveries
    bool closing = false;
    std::array<Buffer, bufferCount> buffers;
};
} // namespace

// An open input. A port the system would not let go is left to it, with its
// buffers, rather than freed under it.
class CZTRWinMMMidiService::Input final : public CZTRMidiInputConnection
{
public:
    explicit Input(std::unique_ptr<InputPort> openPort) : port(std::move(openPort)) {}

    ~Input() override
    {
        port->close();
        if (port->isOpen())
            (void)port.release();
    }

private:
    std::unique_ptr<InputPort> port;
};

class CZTRWinMMMidiService::Output final : public CZTRMidiOutputConnection
{
public:
    Output(const CZTRWinMMFunctions& functions, HMIDIOUT opened) : winmm(functions), handle(opened) {}

    ~Output() override
    {
        winmm.outReset(handle);
        if (winmm.outClose(handle) != MMSYSERR_NOERROR)
            CZTRMidiFailure::report("Faild to midiOutClose()");
    }

    bool send(const std::uint8_t* bytes, size_t size) override
    {
        if (size == 0)
            return true;
        if (bytes[0] == 0xf0)
            return sendLong(bytes, size);
        while (size > 0)
        {
            const auto length = shortMessageLength(bytes[0]);
            if (length == 0 || length > size)
                return false;
            DWORD packed = 0;
            for (size_t i = 0; i < length; ++i)
                packed |= static_cast<DWORD>(bytes[i]) << (8 * i);
            if (winmm.outShortMsg(handle, packed) != MMSYSERR_NOERROR)
                return false;
            bytes += length;
            size -= length;
        }
        return true;
    }

private:
    /** Hands a system exclusive message to the system and waits until it has
        gone out (at cable speed, plus a second's grace); a message that does
        not finish in that time is taken back. A buffer the system does not
        give back is left to it. */
    bool sendLong(const std::uint8_t* bytes, size_t size)
    {
        struct LongMessage
        {
            MIDIHDR header{};
            std::vector<char> data;
        };
        auto message = std::make_unique<LongMessage>();
        message->data.assign(bytes, bytes + size);
        auto& header = message->header;
        header.lpData = message->data.data();
        header.dwBufferLength = static_cast<DWORD>(size);
        header.dwBytesRecorded = static_cast<DWORD>(size);
        if (winmm.outPrepareHeader(handle, &header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR)
        {
            CZTRMidiFailure::report("Faild to midiOutPrepare Header()");
            return false;
        }
        const bool accepted = winmm.outLongMsg(handle, &header, sizeof(MIDIHDR)) == MMSYSERR_NOERROR;
        bool sent = accepted;
        if (! accepted)
            CZTRMidiFailure::report("Faild to midiOutLongMsg()");
        else
        {
            const auto deadline =
                juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(size * 1000 / 3125) + 1000;
            while ((header.dwFlags & MHDR_DONE) == 0 && juce::Time::getMillisecondCounter() < deadline)
                ::Sleep(1);
            if ((header.dwFlags & MHDR_DONE) == 0)
            {
                sent = false;
                winmm.outReset(handle); // returns the buffer
            }
        }
        if (winmm.outUnprepareHeader(handle, &header, sizeof(MIDIHDR)) != MMSYSERR_NOERROR)
        {
            if (accepted)
            {
                CZTRMidiFailure::report("Faild to midiOutUnprepareHeader()");
                (void)message.release(); // still the system's
            }
        }
        return sent;
    }

    const CZTRWinMMFunctions& winmm;
    HMIDIOUT handle;
};

CZTRWinMMMidiService::CZTRWinMMMidiService(const CZTRWinMMFunctions& functions) : winmm(functions) {}

std::vector<CZTRMidiPortInfo> CZTRWinMMMidiService::getInputPorts()
{
    return listPorts<MIDIINCAPSW>(winmm.inGetNumDevs(), winmm.inGetDevCaps, "MIDI input");
}

std::vector<CZTRMidiPortInfo> CZTRWinMMMidiService::getOutputPorts()
{
    return listPorts<MIDIOUTCAPSW>(winmm.outGetNumDevs(), winmm.outGetDevCaps, "MIDI output");
}

std::unique_ptr<CZTRMidiInputConnection> CZTRWinMMMidiService::openInput(int index, CZTRMidiInputCallback& callback)
{
    if (index < 0 || static_cast<UINT>(index) >= winmm.inGetNumDevs())
        return nullptr;
    auto port = std::make_unique<InputPort>(winmm, callback);
    if (! port->open(static_cast<UINT>(index)))
    {
        if (port->isOpen())
            (void)port.release(); // the system still holds it
        return nullptr;
    }
    return std::make_unique<Input>(std::move(port));
}

std::unique_ptr<CZTRMidiOutputConnection> CZTRWinMMMidiService::openOutput(int index)
{
    if (index < 0 || static_cast<UINT>(index) >= winmm.outGetNumDevs())
        return nullptr;
    HMIDIOUT handle = nullptr;
    if (winmm.outOpen(&handle, static_cast<UINT>(index), 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
        return nullptr;
    return std::make_unique<Output>(winmm, handle);
}
