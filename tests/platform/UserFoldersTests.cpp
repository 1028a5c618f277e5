// The user's folders: the overrides every system honours.
#include "TestSupport.h"
#include "platform/CZTRUserFolders.h"

#include <gtest/gtest.h>

using pellix_test::ScopedEnvironmentVariable;
using pellix_test::TemporaryFolder;

// Each row sets both overrides together and compares the two folders either with the overriding
// folders or with the system's own. A relative or an empty value must give the same answer as an
// unset one.
TEST(UserFolders, AnAbsoluteOverrideWinsAndAnyOtherValueIsIgnored)
{
    TemporaryFolder config, data;
    // The table below keeps raw pointers into these two strings, so they must stay alive until the
    // loop has ended.
    const juce::String configPath = config.get().getFullPathName(), dataPath = data.get().getFullPathName();
    struct Case
    {
        const char* config;
        const char* data;
        bool overridden;
    };
    const Case cases[] = {
        {configPath.toRawUTF8(), dataPath.toRawUTF8(), true},
        {nullptr, nullptr, false},
        {"relative/config", "relative/data", false},
        {"", "", false},
    };
    for (const auto& testCase : cases)
    {
        // Declared inside the loop body, so that one row's values end with its pass and the next
        // row starts without them.
        const ScopedEnvironmentVariable configHome("PELLIX_CONFIG_HOME", testCase.config);
        const ScopedEnvironmentVariable dataHome("PELLIX_DATA_HOME", testCase.data);
        const auto expectedConfig = testCase.overridden ? config.get() : CZTRUserFolders::systemApplicationData();
        const auto expectedData = testCase.overridden ? data.get() : CZTRUserFolders::systemLocalData();
        EXPECT_EQ(CZTRUserFolders::applicationData().getFullPathName(), expectedConfig.getFullPathName())
            << (testCase.config ? testCase.config : "unset");
        EXPECT_EQ(CZTRUserFolders::localData().getFullPathName(), expectedData.getFullPathName())
            << (testCase.data ? testCase.data : "unset");
    }
}
