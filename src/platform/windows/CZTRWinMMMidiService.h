#pragma once

#include "platform/midi/CZTRMidiService.h"

#include <windows.h>
// After the basic Windows types it builds on.
#include <mmsystem.h>

/** The multimedia MIDI functions the service uses, as a table: the system's
    by default, a scripted stand-in in the tests (Wine here has no MIDI ports). */
struct CZTRWinMMFunctions
{
    UINT(WINAPI* inGetNumDevs)();
    MMRESULT(WINAPI* inGetDevCaps)(UINT_PTR, LPMIDIINCAPSW, UINT);
    MMRESULT(WINAPI* inOpen)(LPHMIDIIN, UINT, DWORD_PTR, DWORD_PTR, DWORD);
    MMRESULT(WINAPI* inPrepareHeader)(HMIDIIN, LPMIDIHDR, UINT);
    MMRESULT(WINAPI* inUnprepareHeader)(HMIDIIN, LPMIDIHDR, UINT);
    MMRESULT(WINAPI* inAddBuffer)(HMIDIIN, LPMIDIHDR, UINT);
    MMRESULT(WINAPI* inStart)(HMIDIIN);
    MMRESULT(WINAPI* inStop)(HMIDIIN);
    MMRESULT(WINAPI* inReset)(HMIDIIN);
    MMRESULT(WINAPI* inClose)(HMIDIIN);
    UINT(WINAPI* outGetNumDevs)();
    MMRESULT(WINAPI* outGetDevCaps)(UINT_PTR, LPMIDIOUTCAPSW, UINT);
    MMRESULT(WINAPI* outOpen)(LPHMIDIOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD);
    MMRESULT(WINAPI* outPrepareHeader)(HMIDIOUT, LPMIDIHDR, UINT);
    MMRESULT(WINAPI* outUnprepareHeader)(HMIDIOUT, LPMIDIHDR, UINT);
    MMRESULT(WINAPI* outShortMsg)(HMIDIOUT, DWORD);
    MMRESULT(WINAPI* outLongMsg)(HMIDIOUT, LPMIDIHDR, UINT);
    MMRESULT(WINAPI* outReset)(HMIDIOUT);
    MMRESULT(WINAPI* outClose)(HMIDIOUT);

    /** The system's own functions (winmm.dll). */
    static const CZTRWinMMFunctions& system();
};

/** The MIDI service over Windows' multimedia MIDI functions. The device
    indexes are the system's; names are the devices' own, and manufacturer
    and product identifiers come from the devices' capabilities. System
    exclusive messages arrive through buffers handed to the system and are
    passed on in the pieces they arrive in; a buffer the system returns is
    handed back until the port closes. */
class CZTRWinMMMidiService final : public CZTRMidiService
{
public:
    explicit CZTRWinMMMidiService(const CZTRWinMMFunctions& functions = CZTRWinMMFunctions::system());

    std::vector<CZTRMidiPortInfo> getInputPorts() override;
    std::vector<CZTRMidiPortInfo> getOutputPorts() override;
    std::unique_ptr<CZTRMidiInputConnection> openInput(int index, CZTRMidiInputCallback& callback) override;
    std::unique_ptr<CZTRMidiOutputConnection> openOutput(int index) override;

    /** How many bytes a buffer for system exclusive input holds, and how many
        buffers an open input keeps with the system. */
    static constexpr DWORD inputBufferSize = 1024;
    static constexpr int inputBufferCount = 4;

private:
    class Input;
    class Output;
    const CZTRWinMMFunctions& winmm;
};
