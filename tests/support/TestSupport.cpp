#include "TestSupport.h"

#include <atomic>
#include <memory>

namespace pellix_test
{
void drainMessageQueue(int rounds)
{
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
} // namespace pellix_test
