// Test helper: starts a GUI program, waits for its top-level X window with the given title, asks it
// to close the way a window manager's close button does (WM_DELETE_WINDOW) and waits for it to exit.
// Exit status: the program's own, or 1 when no window appeared or the program did not exit in time.
//
// The helper keeps its X connection open the whole time: a bare X server without a window manager
// has no WM_PROTOCOLS atoms until a client creates them, JUCE reads them once when it starts, and
// the server forgets them when its last client disconnects.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// The program creates and destroys short-lived windows while it starts; one can vanish between
// listing the window tree and reading its title. Xlib's default handler would exit the helper on
// that BadWindow, so such errors are ignored and the window simply does not match.
int ignoreVanishedWindows (Display*, XErrorEvent* error)
{
    if (error->error_code != BadWindow)
        std::fprintf (stderr, "X error %d ignored\n", (int) error->error_code);
    return 0;
}

bool hasTitle (Display* display, Window window, const std::string& title)
{
    // The title may be stored as UTF8_STRING, which XFetchName does not read: compare raw bytes.
    XTextProperty property{};
    if (!XGetWMName (display, window, &property) || property.value == nullptr)
        return false;

    const bool matches = property.nitems == title.size()
                         && std::memcmp (property.value, title.data(), title.size()) == 0;
    XFree (property.value);
    return matches;
}

Window findWindow (Display* display, Window root, const std::string& title)
{
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree (display, root, &rootReturn, &parent, &children, &count))
        return 0;

    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = hasTitle (display, children[i], title) ? children[i] : findWindow (display, children[i], title);

    if (children != nullptr)
        XFree (children);
    return found;
}

void sendDeleteWindow (Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) XInternAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, window, False, NoEventMask, &event);
    XFlush (display);
}

/** Returns the child's exit status, or -1 if it is still running at the deadline. */
int waitForExit (pid_t child, std::chrono::steady_clock::time_point deadline)
{
    for (;;)
    {
        int status = 0;
        if (waitpid (child, &status, WNOHANG) == child)
            return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        if (std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 5 || std::strcmp (argv[3], "--") != 0)
    {
        std::fprintf (stderr, "usage: %s <window title> <seconds to wait> -- <program> [arguments]\n", argv[0]);
        return 2;
    }

    const std::string title = argv[1];
    const auto secondsToWait = std::chrono::seconds (std::atoi (argv[2]));

    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler (ignoreVanishedWindows);
    XInternAtom (display, "WM_PROTOCOLS", False);
    XInternAtom (display, "WM_DELETE_WINDOW", False);
    XInternAtom (display, "WM_TAKE_FOCUS", False);
    XSync (display, False);

    const pid_t child = fork();
    if (child == 0)
    {
        execv (argv[4], argv + 4);
        std::perror ("execv");
        _exit (127);
    }

    auto deadline = std::chrono::steady_clock::now() + secondsToWait;
    Window window = 0;
    while ((window = findWindow (display, DefaultRootWindow (display), title)) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline || waitForExit (child, {}) >= 0)
        {
            std::fprintf (stderr, "no window titled '%s' appeared\n", title.c_str());
            kill (child, SIGKILL);
            return 1;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (200));
    }

    XWindowAttributes attributes{};
    XGetWindowAttributes (display, window, &attributes);
    std::printf ("window found: %dx%d\n", attributes.width, attributes.height);

    // Let the program finish starting before asking it to close.
    std::this_thread::sleep_for (std::chrono::seconds (2));
    sendDeleteWindow (display, window);

    const int status = waitForExit (child, std::chrono::steady_clock::now() + secondsToWait);
    XCloseDisplay (display);
    if (status < 0)
    {
        std::fprintf (stderr, "the program did not exit after the close request\n");
        kill (child, SIGKILL);
        return 1;
    }
    std::printf ("exit status %d\n", status);
    return status;
}
