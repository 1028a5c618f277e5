// Test entry for suites that need the message loop but no display.
#include "TestSupport.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    pellix_test::IsolatedUserConfiguration configuration;
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
