/*
 * Gives tests surroundings of their own: temporary folders, environment variables that are put
 * back, and a message loop run on demand. ScopedApplicationDataFolder joins the first two,
 * creating its folder and then pointing two variables into it; destruction runs in reverse, so the
 * variables are restored before the folder is deleted. Environment variables belong to the whole
 * process, so scopes on the same variable must nest.
 */
#include "TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <memory>

#ifdef _WIN32
#include <direct.h>
#endif

namespace pellix_test
{
void drainMessageQueue(int rounds)
{
    // If message A posts B while it is handled, B lands behind the first round's marker and is
    // covered by the second. Four rounds thus cover a chain of four messages.
    for (int round = 0; round < rounds; ++round)
    {
        // Messages are delivered in the order they were posted, so once this
        // one arrives, everything posted before it has been handled.
        auto delivered = std::make_shared<std::atomic<bool>>(false);
        juce::MessageManager::callAsync([delivered] { *delivered = true; });
        while (! *delivered)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    }
}

juce::File makeUniqueFolder(const juce::File& parent, const char* prefix)
{
    // The name is picked and created in one step that fails on an existing
    // folder: test processes that run side by side never share a folder.
#ifdef _WIN32
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto candidate = parent.getChildFile(
            juce::String(prefix) + juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()));
        // Zero means this call made the folder. A taken name leads to another random one, while a
        // lasting failure such as a missing parent uses up the attempts and aborts.
        if (::_wmkdir(candidate.getFullPathName().toWideCharPointer()) == 0)
            return candidate;
    }
    std::abort();
#else
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which
    // afterwards holds the real path.
    auto pattern = parent.getChildFile(juce::String(prefix) + "XXXXXX").getFullPathName().toStdString();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return juce::File(pattern);
#endif
}

TemporaryFolder::TemporaryFolder()
    : folder(makeUniqueFolder(juce::File::getSpecialLocation(juce::File::tempDirectory), "pellix-test-"))
{
}

TemporaryFolder::~TemporaryFolder() { folder.deleteRecursively(); }

void setEnvironmentVariable(const char* name, const char* value)
{
#ifdef _WIN32
    ::_putenv_s(name, value != nullptr ? value : "");
#else
    if (value != nullptr)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
#endif
}

// Only the pointer to the name is kept, so the name must outlive the object, as a literal does.
ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* variable, const char* value) : name(variable)
{
    // Copied before the variable changes, since that may invalidate getenv's pointer. An empty
    // optional means unset, as distinct from set but empty.
    if (const auto* old = std::getenv(name))
        previous = old;
    setEnvironmentVariable(name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    setEnvironmentVariable(name, previous ? previous->c_str() : nullptr);
}

ScopedApplicationDataFolder::ScopedApplicationDataFolder()
    : configHome("PELLIX_CONFIG_HOME", folder.get().getFullPathName().toRawUTF8()),
      dataHome("PELLIX_DATA_HOME", folder.get().getChildFile("data").getFullPathName().toRawUTF8())
{
}

juce::File ScopedApplicationDataFolder::getBackupsFolder() const
{
    return folder.get().getChildFile("data/VAKRA/VAKRA Pellix T9 Librarian/Backups");
}

juce::File ScopedApplicationDataFolder::getApplicationFolder() const
{
    return folder.get().getChildFile("VAKRA").getChildFile("VAKRA Pellix T9 Librarian");
}

IsolatedUserConfiguration::IsolatedUserConfiguration() : folder(std::make_unique<ScopedApplicationDataFolder>()) {}

IsolatedUserConfiguration::~IsolatedUserConfiguration() = default;

juce::File testDataFile(const juce::String& name) { return juce::File(PELLIX_TEST_DATA_DIR).getChildFile(name); }
} // namespace pellix_test
