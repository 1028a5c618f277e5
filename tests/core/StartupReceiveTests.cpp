/*
 * Drives the start-up process through simulated device scans and counts how often its receive
 * callback runs. A helper covers the usual order, with the callback set before the scans; the test
 * body then repeats it by hand with the scan ending first. The AutoReceive preference lives in a
 * singleton, so it is set before each process is built.
 */
#include "TestSupport.h"
#include "product/application/ApplicationStartupProcess.h"
#include "product/preferences/PreferencesData.h"

namespace
{
using StartupReceive = pellix_test::SingletonTest;

/** How often the start-up process received, after the scans given. */
int receivesAfterScans(bool autoReceive, bool fileOpened, int scans)
{
    x30417_preferences::PreferencesData::getInstance()->setBool("AutoReceive", autoReceive);
    x30417_application::ApplicationStartupProcess process;
    int receives = 0;
    process.setStartupReceive([&receives] { ++receives; });
    if (fileOpened)
        process.setFileOpenedFromCommandLine();
    for (int scan = 0; scan < scans; ++scan)
    {
        process.deviceScanFinished();
        // Work posted by the end of the scan has to run before the next scan or before the count
        // is read.
        pellix_test::drainMessageQueue();
    }
    // Done means used up, not run: with a file opened or AutoReceive off, one scan still gives
    // true and a count of 0.
    EXPECT_EQ(process.isStartupReceiveDone(), scans > 0);
    return receives;
}
} // namespace

TEST_F(StartupReceive, RunsOnceAfterTheFirstScanUnlessAFileWasOpenedOrItIsSwitchedOff)
{
    EXPECT_EQ(receivesAfterScans(true, false, 0), 0) << "waits for the scan";
    EXPECT_EQ(receivesAfterScans(true, false, 1), 1);
    EXPECT_EQ(receivesAfterScans(true, false, 3), 1) << "later scans only reopen the ports";
    EXPECT_EQ(receivesAfterScans(true, true, 1), 0) << "the opened file is kept";
    EXPECT_EQ(receivesAfterScans(false, false, 2), 0) << "AutoReceive off";

    // A scan that ends before the start-up has set the receive (behind a
    // dialog of the command line) does not use it up.
    x30417_preferences::PreferencesData::getInstance()->setBool("AutoReceive", true);
    x30417_application::ApplicationStartupProcess early;
    early.deviceScanFinished();
    pellix_test::drainMessageQueue();
    EXPECT_FALSE(early.isStartupReceiveDone());
    int receives = 0;
    early.setStartupReceive([&receives] { ++receives; });
    // The call picks up the pending receive instead of starting another search, so the count
    // reaches 1 without a second deviceScanFinished.
    early.startDeviceSearch();
    EXPECT_TRUE(midi::scanIdle) << "no second search while the receive of the first runs";
    pellix_test::drainMessageQueue();
    EXPECT_EQ(receives, 1);
}
