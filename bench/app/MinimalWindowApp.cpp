// The reference for the librarian's start-up time, memory and idle CPU: the
// smallest JUCE application with windows of the librarian's sizes (940 x 485,
// and 250 x 500 for the preset window), built from the same JUCE libraries
// with the same flags. It opens one document window with a plain component,
// two with --two-windows, three with --three-windows (the third of the size of
// the librarian's alerts, 420 x 120), and quits on SIGTERM, SIGINT or its
// close button.

#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <memory>
#include <sys/signalfd.h>
#include <unistd.h>

namespace
{
/** A plain component that fills itself with one colour. */
class PlainComponent : public juce::Component
{
public:
    PlainComponent(int width, int height, juce::Colour fill) : colour(fill) { setSize(width, height); }

    void paint(juce::Graphics& g) override { g.fillAll(colour); }

private:
    juce::Colour colour;
};

class PlainWindow : public juce::DocumentWindow
{
public:
    PlainWindow(const juce::String& title, int width, int height, int buttons)
        : juce::DocumentWindow(title, juce::Colour(0xff111111), buttons, true)
    {
        setUsingNativeTitleBar(true);
        setContentOwned(new PlainComponent(width, height, juce::Colour(0xff202020)), true);
        setResizable(false, false);
    }

    void closeButtonPressed() override
    {
        if (auto* app = juce::JUCEApplication::getInstance())
            app->systemRequestedQuit();
    }
};

/** SIGTERM arrives through a descriptor that the message loop watches, so
    nothing polls for it. The signal is blocked in main() before any thread
    starts, so every thread inherits the mask. */
int signalDescriptor = -1;

void blockTerminationSignal()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signalDescriptor = signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}
} // namespace

class MinimalWindowApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Minimal Window App"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String&) override
    {
        if (signalDescriptor >= 0)
            juce::LinuxEventLoop::registerFdCallback(signalDescriptor,
                                                     [](int descriptor)
                                                     {
                                                         signalfd_siginfo info{};
                                                         while (read(descriptor, &info, sizeof info) > 0)
                                                         {
                                                         }
                                                         juce::JUCEApplicationBase::quit();
                                                     });

        mainWindow = std::make_unique<PlainWindow>(getApplicationName(), 940, 485, juce::DocumentWindow::allButtons);
        mainWindow->centreWithSize(mainWindow->getWidth(), mainWindow->getHeight());
        mainWindow->setVisible(true);
        const auto arguments = getCommandLineParameterArray();
        if (arguments.contains("--two-windows") || arguments.contains("--three-windows"))
        {
            secondWindow = std::make_unique<PlainWindow>("", 250, 500, juce::DocumentWindow::closeButton);
            secondWindow->setTopLeftPosition(mainWindow->getRight() + 10, mainWindow->getY());
            secondWindow->setVisible(true);
        }
        if (arguments.contains("--three-windows"))
        {
            thirdWindow = std::make_unique<PlainWindow>("Alert", 420, 120, juce::DocumentWindow::closeButton);
            thirdWindow->centreWithSize(thirdWindow->getWidth(), thirdWindow->getHeight());
            thirdWindow->setVisible(true);
        }
    }

    void shutdown() override
    {
        thirdWindow.reset();
        secondWindow.reset();
        mainWindow.reset();
        if (signalDescriptor >= 0)
        {
            juce::LinuxEventLoop::unregisterFdCallback(signalDescriptor);
            close(signalDescriptor);
            signalDescriptor = -1;
        }
    }

    void systemRequestedQuit() override { quit(); }

private:
    std::unique_ptr<PlainWindow> mainWindow;
    std::unique_ptr<PlainWindow> secondWindow;
    std::unique_ptr<PlainWindow> thirdWindow;
};

JUCE_CREATE_APPLICATION_DEFINE(MinimalWindowApp)

int main(int argc, char* argv[])
{
    blockTerminationSignal();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main(argc, const_cast<const char**>(argv));
}
