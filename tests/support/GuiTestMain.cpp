// Test entry for suites that put windows on the desktop (run under Xvfb).
#include "TestSupport.h"
#include "X11Atoms.h"

#include <cstdio>

namespace
{
// Xlib's default handler ends the process at the first protocol error; a test
// binary has no JUCEApplication to install a quieter one.
int reportXError(::Display* display, XErrorEvent* event)
{
    char text[256] = {};
    XGetErrorText(display, event->error_code, text, sizeof(text));
    std::fprintf(stderr, "X error: %s (request %d)\n", text, static_cast<int>(event->request_code));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    XSetErrorHandler(reportXError);
    if (auto* display = XOpenDisplay(nullptr))
    {
        pellix_test::createWindowManagerAtoms(display);
        XCloseDisplay(display);
    }

    pellix_test::IsolatedUserConfiguration configuration;
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
