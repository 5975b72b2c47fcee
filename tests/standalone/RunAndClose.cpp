// Test helper: starts a GUI program, waits for its top-level X window with the given title, asks it
// to close the way a window manager's close button does (WM_DELETE_WINDOW) and waits for it to exit.
// Exit status: the program's own, or 1 when no window appeared, it did not reach its size (or the
// expected place), it could not be moved or the program did not exit in time.
//
// The helper keeps its X connection open the whole time: a bare X server without a window manager
// has no WM_PROTOCOLS atoms until a client creates them, JUCE reads them once when it starts, and
// the server forgets them when its last client disconnects.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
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

// The program may create its window before it is ready and replace it (for instance when it
// switches title bars), so only a window that is actually on screen counts.
bool isShown (Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes (display, window, &attributes) && attributes.map_state == IsViewable;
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
        found = hasTitle (display, children[i], title) && isShown (display, children[i])
                    ? children[i]
                    : findWindow (display, children[i], title);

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

/** The framework gives an empty document window this width and height at least; a window at its
    own size is larger. */
constexpr int emptyWindowSize = 128;

struct Geometry
{
    int x = -1, y = -1, width = 0, height = 0;
    bool operator== (const Geometry& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

/** Where the window's top-left corner is on the screen, and its size. */
Geometry geometryOf (Display* display, Window window)
{
    Geometry geometry;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes (display, window, &attributes))
        return geometry;
    Window child;
    XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &geometry.x, &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}

struct Options
{
    std::string title;
    std::chrono::seconds secondsToWait{};
    bool move = false, expect = false, terminate = false, resize = false, expectSize = false;
    int moveX = 0, moveY = 0, expectX = 0, expectY = 0;
    int resizeWidth = 0, resizeHeight = 0, expectWidth = 0, expectHeight = 0;
    int holdSeconds = 0;
    char** program = nullptr;
};

bool parseOptions (int argc, char** argv, Options& options)
{
    if (argc < 5)
        return false;

    options.title = argv[1];
    options.secondsToWait = std::chrono::seconds (std::atoi (argv[2]));

    for (int i = 3; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--")
        {
            options.program = argv + i + 1;
            return i + 1 < argc;
        }

        if (arg == "--terminate")
        {
            options.terminate = true;
            continue;
        }

        if ((arg == "--move" || arg == "--expect-at") && i + 2 < argc)
        {
            const bool isMove = arg == "--move";
            (isMove ? options.move : options.expect) = true;
            (isMove ? options.moveX : options.expectX) = std::atoi (argv[++i]);
            (isMove ? options.moveY : options.expectY) = std::atoi (argv[++i]);
            continue;
        }

        if (arg == "--hold" && i + 1 < argc)
        {
            options.holdSeconds = std::atoi (argv[++i]);
            continue;
        }

        if ((arg == "--resize" || arg == "--expect-size") && i + 2 < argc)
        {
            const bool isResize = arg == "--resize";
            (isResize ? options.resize : options.expectSize) = true;
            (isResize ? options.resizeWidth : options.expectWidth) = std::atoi (argv[++i]);
            (isResize ? options.resizeHeight : options.expectHeight) = std::atoi (argv[++i]);
            continue;
        }

        return false;
    }

    return false;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    if (!parseOptions (argc, argv, options))
    {
        std::fprintf (stderr,
                      "usage: %s <window title> <seconds to wait> [--expect-at X Y] [--expect-size W H] [--move X Y] [--resize W H] [--hold S] [--terminate] -- <program> [arguments]\n"
                      "  --expect-at: fail unless the window, once at its size, has its top-left corner at X, Y\n"
                      "  --expect-size: fail unless the window, once at its size, is W wide and H high\n"
                      "  --move: move the window to X, Y before asking it to close\n"
                      "  --resize: resize the window to W x H before asking it to close\n"
                      "  --hold: keep the window S seconds longer before asking it to close (for screenshots)\n"
                      "  --terminate: ask with SIGTERM, as the system does at log-off, instead of the close button\n",
                      argv[0]);
        return 2;
    }

    const auto& title = options.title;
    const auto secondsToWait = options.secondsToWait;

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
        execv (options.program[0], options.program);
        std::perror ("execv");
        _exit (127);
    }

    // Each step waits for a condition, never for a fixed time: a slow build (a sanitizer's, on a
    // busy machine) may take many seconds where a normal one takes a moment.
    const auto deadline = std::chrono::steady_clock::now() + secondsToWait;
    const auto giveUp = [&] (const char* what)
    {
        std::fprintf (stderr, "%s\n", what);
        kill (child, SIGKILL);
        return 1;
    };
    const auto pause = []
    { std::this_thread::sleep_for (std::chrono::milliseconds (100)); };

    // 1. The window is on screen at its own size: the framework first shows an empty window at
    //    its minimum size, at 0,0, and a program may replace its window while it starts. With a
    //    saved position, the window must also stand there.
    Geometry geometry;
    Window window = 0;
    for (Geometry last;; pause())
    {
        if (std::chrono::steady_clock::now() > deadline || waitForExit (child, {}) >= 0)
        {
            if (window == 0)
                return giveUp ("no window with the title appeared");
            std::fprintf (stderr, "the window stands at %dx%d at %d,%d\n", geometry.width, geometry.height, geometry.x, geometry.y);
            if (options.expectSize)
                std::fprintf (stderr, "expected %dx%d\n", options.expectWidth, options.expectHeight);
            return giveUp (options.expect ? "the window did not reach its size at the expected place" : "the window did not reach its size");
        }

        window = findWindow (display, DefaultRootWindow (display), title);
        if (window == 0)
            continue;
        geometry = geometryOf (display, window);
        if (!(geometry == last))
            std::fprintf (stderr, "window seen: %dx%d at %d,%d\n", geometry.width, geometry.height, geometry.x, geometry.y);
        last = geometry;

        const bool atItsSize = geometry.width > emptyWindowSize && geometry.height > emptyWindowSize;
        const bool inPlace = !options.expect || (geometry.x == options.expectX && geometry.y == options.expectY);
        const bool expectedSize = !options.expectSize || (geometry.width == options.expectWidth && geometry.height == options.expectHeight);
        if (atItsSize && inPlace && expectedSize)
            break;
    }
    std::printf ("window found: %dx%d at %d,%d\n", geometry.width, geometry.height, geometry.x, geometry.y);

    // Resized: asked again until the window found now stands at the new size.
    if (options.resize)
    {
        for (;; pause())
        {
            if (std::chrono::steady_clock::now() > deadline || waitForExit (child, {}) >= 0)
                return giveUp ("the window could not be resized");

            if (const auto current = findWindow (display, DefaultRootWindow (display), title); current != 0)
                window = current;
            geometry = geometryOf (display, window);
            if (geometry.width == options.resizeWidth && geometry.height == options.resizeHeight)
                break;
            XResizeWindow (display, window, (unsigned int) options.resizeWidth, (unsigned int) options.resizeHeight);
            XSync (display, False);
        }
        std::printf ("window resized: %dx%d\n", geometry.width, geometry.height);
    }

    // 2. Moved: asked again until the window found now (it may have been replaced) stands there.
    //    The framework reads the move from the event queue before the close request sent below.
    if (options.move)
    {
        for (;; pause())
        {
            if (std::chrono::steady_clock::now() > deadline || waitForExit (child, {}) >= 0)
                return giveUp ("the window could not be moved");

            if (const auto current = findWindow (display, DefaultRootWindow (display), title); current != 0)
                window = current;
            geometry = geometryOf (display, window);
            if (geometry.x == options.moveX && geometry.y == options.moveY)
                break;
            XMoveWindow (display, window, options.moveX, options.moveY);
            XSync (display, False);
        }
        std::printf ("window moved to %d,%d\n", geometry.x, geometry.y);
    }

    if (options.holdSeconds > 0)
        std::this_thread::sleep_for (std::chrono::seconds (options.holdSeconds));

    // A program may still replace its window while it starts (a peer is recreated when its title
    // bar changes, for example), and a close request sent to the old window is lost: ask again,
    // on the window found now, until the program exits or the time is up.
    constexpr auto retryInterval = std::chrono::seconds (5);
    const auto exitDeadline = std::chrono::steady_clock::now() + secondsToWait;
    int status = -1;
    if (options.terminate)
    {
        kill (child, SIGTERM);
        status = waitForExit (child, exitDeadline);
    }
    else
    {
        while (status < 0 && std::chrono::steady_clock::now() < exitDeadline)
        {
            if (const auto current = findWindow (display, DefaultRootWindow (display), title); current != 0)
                window = current;
            sendDeleteWindow (display, window);
            status = waitForExit (child, std::min (exitDeadline, std::chrono::steady_clock::now() + retryInterval));
        }
    }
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
