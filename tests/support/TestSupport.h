#pragma once

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <memory>
#include <optional>
#include <string>

namespace pellix_test
{
/** Runs the message loop until every message posted so far has been delivered,
    then repeats for messages those posted in turn, `rounds` times in all. */
void drainMessageQueue(int rounds = 4);

/** A fresh folder that is deleted with everything in it when the object goes. */
/** Creates a new, uniquely named folder below parent (and aborts when it cannot). */
juce::File makeUniqueFolder(const juce::File& parent, const char* prefix);

class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const juce::File& get() const noexcept { return folder; }
    juce::File operator/(const juce::String& name) const { return folder.getChildFile(name); }

private:
    juce::File folder;
};

/** Sets an environment variable of this process, or with nullptr unsets it
    (on Windows: sets it empty, which the system treats as unset). */
void setEnvironmentVariable(const char* name, const char* value);

/** Sets (or with nullptr unsets) an environment variable for the lifetime of
    the object, then puts back what was there. */
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable(const char* name, const char* value);
    ~ScopedEnvironmentVariable();

private:
    const char* name;
    std::optional<std::string> previous;
    JUCE_DECLARE_NON_COPYABLE(ScopedEnvironmentVariable)
};

/** Points the user's application data folder (PELLIX_CONFIG_HOME) and local
    data folder (PELLIX_DATA_HOME, where backups go) at a fresh temporary
    folder for the lifetime of the object. */
class ScopedApplicationDataFolder
{
public:
    ScopedApplicationDataFolder();
    juce::File getApplicationFolder() const;
    /** Where the automatic backups go. */
    juce::File getBackupsFolder() const;

private:
    TemporaryFolder folder;
    ScopedEnvironmentVariable configHome, dataHome;
};

/** Points the user's configuration folder at a temporary one for the whole
    test run, so that no test reads or changes the real settings and presets. */
class IsolatedUserConfiguration
{
public:
    IsolatedUserConfiguration();
    ~IsolatedUserConfiguration();

private:
    std::unique_ptr<ScopedApplicationDataFolder> folder;
};

/** A file of tests/data. */
juce::File testDataFile(const juce::String& name);

/** A test that starts and ends with no global object alive. */
class SingletonTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::DeletedAtShutdown::deleteAll(); }
    void TearDown() override
    {
        drainMessageQueue();
        juce::DeletedAtShutdown::deleteAll();
    }
};
} // namespace pellix_test
