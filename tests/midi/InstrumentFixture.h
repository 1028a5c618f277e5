#pragma once

#include "TestSupport.h"
#include "platform/midi/CZTRMidi.h"
#include "platform/midi/CZTRVirtualMidiService.h"
#include "product/midi/VirtualPellixT9.h"

namespace pellix_test
{
/** A test with the librarian's driver, receive thread and all, connected to a
    virtual Pellix T9 on the only port pair of an installed virtual service. */
class InstrumentFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service.addDevice(instrument);
        CZTRMidiService::install(&service);
        driver.Create("MidiDevice");
        ASSERT_TRUE(driver.MidiInOpen(0));
        ASSERT_TRUE(driver.MidiOutOpen(0));
    }

    void TearDown() override
    {
        driver.RemoveAllListeners();
        driver.MidiInClose();
        driver.MidiOutClose();
        driver.Release();
        CZTRMidiService::install(nullptr);
    }

    x30417_midi::VirtualPellixT9 instrument;
    CZTRVirtualMidiService service;
    CZTRMidi driver;
};
} // namespace pellix_test
