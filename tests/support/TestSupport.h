#pragma once

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace pellix_test
{
/** Runs the message loop until every message posted so far has been delivered,
    then repeats for messages those posted in turn, `rounds` times in all. */
void drainMessageQueue(int rounds = 4);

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
