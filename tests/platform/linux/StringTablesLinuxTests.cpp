// The string tables on Linux: the first language variable that is set chooses
// the table.
#include "TestSupport.h"
#include "platform/CZTRResource.h"

#include <gtest/gtest.h>

using ScopedEnvironment = pellix_test::ScopedEnvironmentVariable;

TEST(StringTablesLinux, TheFirstLanguageVariableThatIsSetChoosesTheTable)
{
    struct Case
    {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        CZTRResource::Table expected;
    };
    // The columns stand in order of precedence. In the third row "en:ja" beats a Japanese LANG,
    // since its first language counts. In the fourth the empty LANGUAGE is passed over and LC_ALL
    // decides against "C". With nothing set the table is English.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", CZTRResource::Table::Japanese},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", CZTRResource::Table::English},
        {"en:ja", nullptr, nullptr, "ja_JP.UTF-8", CZTRResource::Table::English},
        {"", "ja_JP.UTF-8", nullptr, "C", CZTRResource::Table::Japanese},
        {nullptr, nullptr, "ja_JP", nullptr, CZTRResource::Table::Japanese},
        {nullptr, nullptr, nullptr, nullptr, CZTRResource::Table::English},
    };
    for (const auto& c : cases)
    {
        // All four are given in every row, null ones included, so the machine's own settings
        // cannot decide a case.
        ScopedEnvironment language("LANGUAGE", c.language), all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages),
            lang("LANG", c.lang);
        EXPECT_EQ(CZTRResource::tableForEnvironment(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    }
}
