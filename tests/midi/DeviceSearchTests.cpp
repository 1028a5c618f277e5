/*
 * Tests the search for the instrument through a virtual MIDI service on which each test plugs its
 * own devices. A test goes through the fixture's manager() accessor, which sets up the device
 * manager on first use, then starts a scan and runs the message loop until the listener has
 * counted its end. Port numbers follow the order in which devices were added to the service. The
 * last test switches the search off and picks ports by name instead.
 */
#include "MidiTestSupport.h"
#include "TestSupport.h"
#include "midi/MidiDeviceManager.h"
#include "product/midi/SysExMessages.h"
#include "product/midi/VirtualPellixT9.h"

using pellix_test::ScriptedDevice;

namespace
{
struct ScanWatcher : midi::MidiDeviceManagerListener
{
    // A count, not a flag, so that a wait can tell a new end of scan from an earlier one.
    int finished = 0;
    void deviceScanFinished() override { ++finished; }
};

class DeviceSearch : public pellix_test::SingletonTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first here and in TearDown, so the virtual service stays installed
        // while the base tears down.
        SingletonTest::SetUp();
        CZTRMidiService::install(&service);
    }

    void TearDown() override
    {
        // Asks for the manager without creating one, so a test that never used it does not bring
        // it to life here. The watcher is a member of the fixture and must be off the manager's
        // list before it is destroyed.
        if (auto* manager = midi::MidiDeviceManager::getInstanceWithoutCreating())
            manager->removeListener(&watcher);
        SingletonTest::TearDown();
        CZTRMidiService::install(nullptr);
    }

    // The first call in a test registers the watcher and sets the family and member to search for;
    // later calls only return the instance. Tests must come through here, since a scan started on
    // the bare instance would have no watcher and waitForScan would time out.
    midi::MidiDeviceManager& manager()
    {
        auto* instance = midi::MidiDeviceManager::getInstance();
        if (! watching)
        {
            instance->addListener(&watcher);
            instance->setFamilyId(x30417_midi::pellixFamilyId);
            instance->setMemberId(x30417_midi::pellixMemberId);
            watching = true;
        }
        return *instance;
    }

    /** Runs the message loop until the scan in progress has finished. */
    void waitForScan()
    {
        // Call this after starting a scan and before the message loop runs again: an end already
        // counted is part of the starting value, and the wait would then last the full five
        // seconds. A failed ASSERT leaves only this helper, so the test itself goes on.
        const int before = watcher.finished;
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;
        while (watcher.finished == before && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        ASSERT_GT(watcher.finished, before) << "the scan did not finish";
    }

    CZTRVirtualMidiService service;
    ScanWatcher watcher;
    bool watching = false;
};

} // namespace

TEST_F(DeviceSearch, FindsTheInstrumentOnTheSecondPair)
{
    // The plain interface is added first and takes port 0, which puts the instrument on port 1,
    // the index expected below for both directions.
    ScriptedDevice interface("USB MIDI Interface");
    x30417_midi::VirtualPellixT9 instrument;
    service.addDevice(interface);
    service.addDevice(instrument);

    EXPECT_FALSE(manager().openPorts()) << "before the first scan, openPorts starts one";
    EXPECT_FALSE(midi::scanIdle);
    waitForScan();
    EXPECT_TRUE(midi::scanIdle);

    // Lets the service finish its deliveries before the recorded bytes are read.
    service.waitUntilDelivered();
    EXPECT_EQ(interface.getReceived(), (std::vector<std::uint8_t>{0xF0, 0x42, 0x50, 0x00, 0x00, 0xF7}))
        << "the request on output 0 carries echo number 0";
    EXPECT_TRUE(manager().isDeviceFound());
    EXPECT_EQ(manager().getMidiInPortIndex(), 1);
    EXPECT_EQ(manager().getMidiOutPortIndex(), 1);

    ASSERT_TRUE(manager().openPorts());
    EXPECT_TRUE(manager().getDriver().IsMidiInOpen());
    EXPECT_TRUE(manager().openPorts()) << "a second call changes nothing";

    // The driver now talks to the instrument.
    pellix_test::RecordingListener listener;
    manager().getDriver().AddListener(&listener);
    const auto request = x30417_midi::SysExGenerator::makeIdentityRequest();
    manager().getDriver().Out(static_cast<int>(request.getSize()), static_cast<const std::uint8_t*>(request.getData()));
    const auto events = listener.waitForEvents(1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0].startsWith("sysex F0 7E 00 06 02 42 62 01"));

    manager().closePorts();
    EXPECT_FALSE(manager().getDriver().IsMidiInOpen());
    EXPECT_FALSE(manager().arePortsOpen());
}

TEST_F(DeviceSearch, AnAnswerOfAnotherFamilyIsIgnored)
{
    ScriptedDevice impostor("Other Synth");
    // Answers the six-byte search request with its own echo number, request[4], copied back, so
    // that the answer belongs to the request and can be turned down only for the identity it
    // reports.
    impostor.onReceive = [](ScriptedDevice& device, const std::vector<std::uint8_t>& request)
    {
        if (request.size() == 6 && request[2] == 0x50)
            device.send({0xF0, 0x42, 0x50, 0x01, 0x00, request[4], 0x63, 0x01, 0x01, 0x00, 1, 0, 0, 0, 0xF7});
    };
    service.addDevice(impostor);

    // Taken before the scan starts, so the measured time covers the whole search.
    const auto started = juce::Time::getMillisecondCounter();
    manager().startScan();
    waitForScan();
    EXPECT_GE(juce::Time::getMillisecondCounter() - started, 1500u) << "the search waited its full time";
    EXPECT_FALSE(manager().isDeviceFound());
    EXPECT_EQ(manager().getMidiInPortIndex(), -1);
    // Unlike the call before a first scan, this one follows a search that has ended without a
    // find.
    EXPECT_FALSE(manager().openPorts());
}

TEST_F(DeviceSearch, WithoutPortsTheScanEndsAtOnce)
{
    manager().startScan();
    waitForScan();
    EXPECT_FALSE(manager().isDeviceFound());
}

TEST_F(DeviceSearch, ManualModeOpensPortsByName)
{
    ScriptedDevice first("First");
    x30417_midi::VirtualPellixT9 instrument;
    service.addDevice(first);
    service.addDevice(instrument);

    auto& devices = manager();
    devices.setAutoScan(false);
    // Input and output are named separately and may sit on different devices: the instrument was
    // added second and gives input 1, "First" gives output 0.
    devices.setMidiInPortName("Pellix T9 (virtual)");
    devices.setMidiOutPortName("First");
    EXPECT_EQ(devices.getMidiInPortIndex(), 1);
    EXPECT_EQ(devices.getMidiOutPortIndex(), 0);
    EXPECT_TRUE(devices.isDeviceFound());
    ASSERT_TRUE(devices.openPorts());
    devices.closePorts();

    // An output name that no longer exists: the input is opened and closed again.
    devices.setMidiOutPortName("Unplugged");
    EXPECT_FALSE(devices.openPorts());
    EXPECT_FALSE(devices.getDriver().IsMidiInOpen());
    EXPECT_FALSE(devices.getDriver().IsMidiOutOpen());
    EXPECT_EQ(devices.getMidiOutPortIndex(), -1);

    devices.setMidiInPortName("Missing");
    EXPECT_FALSE(devices.openPorts());
}
