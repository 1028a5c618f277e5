#pragma once

#include "midi/MidiDeviceManager.h"
#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/application/ApplicationServices.h"
#include "product/midi/VirtualPellixT9.h"

namespace pellix_test
{
/** A virtual instrument on the virtual MIDI service, for tests whose started
    librarian talks to it. Declare it before the StartedLibrarian it serves. */
struct VirtualInstrumentServices
{
    /** The services to start the librarian on: this MIDI service and these prompts. */
    x30417_application::ApplicationServices services(x30417_application::LibrarianPrompts& prompts)
    {
        service.addDevice(instrument);
        x30417_application::ApplicationServices services;
        services.midiService = &service;
        services.prompts = &prompts;
        return services;
    }

    /** Once the librarian has started: no device search, and the instrument's
        ports chosen by name, as a user picks them in the preferences. */
    void chooseInstrumentPorts()
    {
        auto& devices = *midi::MidiDeviceManager::getInstance();
        devices.setAutoScan(false);
        devices.setMidiInPortName(instrument.getPortName());
        devices.setMidiOutPortName(instrument.getPortName());
    }

    x30417_midi::VirtualPellixT9 instrument;
    CZTRVirtualMidiService service;
};
} // namespace pellix_test
