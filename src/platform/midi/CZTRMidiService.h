#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

/** One MIDI port as the MIDI service lists it. */
struct CZTRMidiPortInfo
{
    /** What a user recognises the port by. */
    juce::String name;
    /** Manufacturer and product identifiers, -1 where the service does not know them. */
    int manufacturerId = -1;
    int productId = -1;
};

/** Receives the bytes arriving on an open input port, as chunks, on a thread of
    the service. */
class CZTRMidiInputCallback
{
public:
    virtual ~CZTRMidiInputCallback() = default;
    virtual void midiBytesReceived(const std::uint8_t* bytes, size_t size) = 0;
};

/** An open input port. Destroying it closes the port; once the destructor has
    returned, its callback is never called again. */
class CZTRMidiInputConnection
{
public:
    virtual ~CZTRMidiInputConnection() = default;
};

/** An open output port. */
class CZTRMidiOutputConnection
{
public:
    virtual ~CZTRMidiOutputConnection() = default;
    /** Sends complete MIDI messages (short ones or one SysEx message); false when
        the port cannot take them. */
    virtual bool send(const std::uint8_t* bytes, size_t size) = 0;
};

/** Which step of an open, a close or a send failed inside a MIDI service, in
    the words of the driver's diagnostics ("Faild to midiInStart()"). A service
    reports the step; the driver, which called it on the same thread, takes the
    text afterwards, and takes any text first, so that one left by another
    caller of the service (which need not read it) is never mistaken for its
    own. Services that have no steps to tell apart report nothing. */
struct CZTRMidiFailure
{
    static void report(const char* text) noexcept;
    /** The last text reported on this thread since the last take, or nullptr. */
    static const char* take() noexcept;
};

/** The operating system's MIDI ports behind one interface: every enumeration
    of the librarian (driver, device search, port lists of the preferences,
    driver check) goes through the installed service, so all of them number
    the ports alike. */
class CZTRMidiService
{
public:
    virtual ~CZTRMidiService() = default;

    virtual std::vector<CZTRMidiPortInfo> getInputPorts() = 0;
    virtual std::vector<CZTRMidiPortInfo> getOutputPorts() = 0;

    /** nullptr when the port does not exist or cannot be opened. */
    virtual std::unique_ptr<CZTRMidiInputConnection> openInput(int index, CZTRMidiInputCallback& callback) = 0;
    virtual std::unique_ptr<CZTRMidiOutputConnection> openOutput(int index) = 0;

    /** The installed service: the operating system's unless another was installed. */
    static CZTRMidiService& get();
    /** Installs a service (nullptr: back to the operating system's). The caller
        keeps it alive while installed; install before any port is opened. */
    static void install(CZTRMidiService* service) noexcept;
    /** The installed service, or nullptr when the operating system's is used. */
    static CZTRMidiService* getInstalled() noexcept;
};
