// The user's folders on Linux: the XDG base directory rules.
#include "TestSupport.h"
#include "platform/CZTRUserFolders.h"

#include <gtest/gtest.h>

using pellix_test::ScopedEnvironmentVariable;
using pellix_test::TemporaryFolder;

TEST(UserFoldersLinux, FollowTheXdgVariablesWhenAbsoluteAndTheHomeFolderOtherwise)
{
    TemporaryFolder home, configHome, dataHome;
    // The home folder is a temporary one, so the fallback paths can be told from the real user's.
    const ScopedEnvironmentVariable homeVariable("HOME", home.get().getFullPathName().toRawUTF8());
    // Both overrides are cleared because they would win over the XDG variables tested here.
    const ScopedEnvironmentVariable noConfigOverride("PELLIX_CONFIG_HOME", nullptr);
    const ScopedEnvironmentVariable noDataOverride("PELLIX_DATA_HOME", nullptr);
    const juce::String configPath = configHome.get().getFullPathName(), dataPath = dataHome.get().getFullPathName();
    struct Case
    {
        const char* value;
        bool followed;
    };
    // The word "absolute" is a label only: its row puts the temporary folders' paths into the
    // variables. The other rows set their value as written, and unset, relative and empty all lead
    // to the home folder.
    const Case cases[] = {{nullptr, false}, {"relative/folder", false}, {"", false}, {"absolute", true}};
    for (const auto& testCase : cases)
    {
        const bool absolute = testCase.followed;
        const ScopedEnvironmentVariable config("XDG_CONFIG_HOME", absolute ? configPath.toRawUTF8() : testCase.value);
        const ScopedEnvironmentVariable data("XDG_DATA_HOME", absolute ? dataPath.toRawUTF8() : testCase.value);
        const auto label = testCase.value ? testCase.value : "unset";
        // With HOME at /tmp/h, a row that is not followed expects /tmp/h/.config here and
        // /tmp/h/.local/share for the data.
        EXPECT_EQ(CZTRUserFolders::applicationData().getFullPathName(),
                  (absolute ? configHome.get() : home.get().getChildFile(".config")).getFullPathName())
            << label;
        EXPECT_EQ(CZTRUserFolders::localData().getFullPathName(),
                  (absolute ? dataHome.get() : home.get().getChildFile(".local/share")).getFullPathName())
            << label;
    }
}
