#include "standalone/CustomStandaloneFilterApp.h"

#if JUCE_LINUX || JUCE_BSD
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The system asks a program to quit (at log-off or shutdown) with SIGTERM. The handler only wakes
// the message loop through a pipe; the quit itself runs there, so the state is saved as on any
// other quit.
int quitRequestPipe[2] = { -1, -1 };

extern "C" void onTerminateSignal (int)
{
    const char byte = 'q';
    [[maybe_unused]] const auto written = ::write (quitRequestPipe[1], &byte, 1);
}

void installQuitRequestHandler (std::function<void()> onQuitRequest)
{
    if (::pipe2 (quitRequestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    juce::LinuxEventLoop::registerFdCallback (quitRequestPipe[0], [onQuitRequest] (int fd)
                                              {
                                                  char buffer[16];
                                                  while (::read (fd, buffer, sizeof (buffer)) > 0)
                                                  {
                                                  }
                                                  onQuitRequest(); });

    struct sigaction action
    {
    };
    action.sa_handler = onTerminateSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction (SIGTERM, &action, nullptr);
}

void removeQuitRequestHandler()
{
    if (quitRequestPipe[0] < 0)
        return;

    signal (SIGTERM, SIG_DFL);
    juce::LinuxEventLoop::unregisterFdCallback (quitRequestPipe[0]);
    ::close (quitRequestPipe[0]);
    ::close (quitRequestPipe[1]);
    quitRequestPipe[0] = quitRequestPipe[1] = -1;
}
} // namespace
#endif

CustomStandaloneFilterApp::CustomStandaloneFilterApp()
{
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
}

CustomStandaloneFilterApp::~CustomStandaloneFilterApp()
{
    mainWindow.reset();
}

const juce::String CustomStandaloneFilterApp::getApplicationName()
{
    return JucePlugin_Name;
}

const juce::String CustomStandaloneFilterApp::getApplicationVersion()
{
    return JucePlugin_VersionString;
}

void CustomStandaloneFilterApp::initialise (const juce::String&)
{
    const auto background = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    mainWindow.reset();

#if JUCE_LINUX || JUCE_BSD
    // Before the window shows: a request to quit that arrives as soon as the window is on screen
    // must still save, not end the program by the signal's default action.
    installQuitRequestHandler ([this]
                               { systemRequestedQuit(); });
#endif

    mainWindow = std::make_unique<CustomStandaloneFilterWindow> (getApplicationName(), background, juce::String());
}

void CustomStandaloneFilterApp::shutdown()
{
#if JUCE_LINUX || JUCE_BSD
    removeQuitRequestHandler();
#endif
    mainWindow.reset();
}

void CustomStandaloneFilterApp::systemRequestedQuit()
{
    quit();
}

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new CustomStandaloneFilterApp();
}
