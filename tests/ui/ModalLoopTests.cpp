// The loop a dialog runs while it waits for the user: it blocks instead of
// polling, so what must reach the dialog meanwhile is checked here.
#include "WindowSystemRequests.h"
#include "platform/CZTRMessageLoop.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
/** A window on the desktop that ends its modal state with 7 when the window
    system asks it to close, and gives up with 0 after three seconds. */
struct ClosableWindow : juce::DocumentWindow, private juce::Timer
{
    ClosableWindow() : juce::DocumentWindow("Modal loop", juce::Colours::black, juce::DocumentWindow::closeButton, true)
    {
        centreWithSize(300, 120);
        setVisible(true);
        startTimer(3000);
    }

    void closeButtonPressed() override
    {
        happened.add("closing asked");
        exitModalState(7);
    }

    void timerCallback() override
    {
        stopTimer();
        happened.add("gave up");
        exitModalState(0);
    }

    juce::StringArray happened;
};

} // namespace

TEST(ModalLoop, DeliversTimersMessagesAndTheWindowSystemsEventsAndEndsWithTheDialog)
{
    ClosableWindow window;
    // While the loop waits: a timer fires and posts a message, which has the
    // window system ask the window to close.
    juce::Timer::callAfterDelay(30,
                                [&window]
                                {
                                    window.happened.add("timer");
                                    juce::MessageManager::callAsync(
                                        [&window]
                                        {
                                            window.happened.add("message");
                                            pellix_test::askWindowToClose(window.getWindowHandle());
                                        });
                                });
    EXPECT_EQ(CZTRMessageLoop::runModalLoop(window), 7) << "the dialog's own result";
    EXPECT_EQ(window.happened.joinIntoString(","), "timer,message,closing asked");
    EXPECT_FALSE(window.isCurrentlyModal());
}

TEST(ModalLoop, DeliversAnEventAlreadyReadFromTheDisplayWhileTheSocketIsEmpty)
{
    ClosableWindow window;
    juce::MessageManager::callAsync(
        [&window]
        {
            pellix_test::askWindowToClose(window.getWindowHandle());
            // Once the request has reached this connection, a round trip to
            // the display (the pointer's position) reads it into Xlib's queue
            // and leaves nothing on the socket to wake the loop.
            juce::Thread::sleep(200);
            juce::ignoreUnused(juce::Desktop::getMousePosition());
        });
    EXPECT_EQ(CZTRMessageLoop::runModalLoop(window), 7) << window.happened.joinIntoString(",");
    EXPECT_EQ(window.happened.joinIntoString(","), "closing asked");
}
