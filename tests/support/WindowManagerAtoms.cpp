// Lets unit tests put real windows on a bare X server (Xvfb without a window manager).
//
// JUCE looks up the window-manager protocol atoms only if they already exist and uses 0 for the
// missing ones, which makes the server reject the first top-level window with BadAtom. A bare
// server has none of them until some client creates them, and forgets them when its last client
// disconnects. So before main runs, this creates them on a connection of its own and keeps that
// connection open for the whole test process.
//
// It also sets the X error handler a JUCE application gets. Xlib's default one ends the process on
// any error, and the framework replaces it only inside a standalone JUCEApplication. A request
// about a window the server destroyed a moment earlier (answered BadWindow) is harmless there, so
// it must not end a test process either.

#include <X11/Xlib.h>

#include <cstdio>
#include <initializer_list>

namespace
{
int reportXError (Display* errorDisplay, XErrorEvent* error)
{
    if (error->error_code != BadWindow)
    {
        char text[128] = {};
        XGetErrorText (errorDisplay, error->error_code, text, (int) sizeof (text));
        std::fprintf (stderr, "X error ignored: %s (request %d)\n", text, (int) error->request_code);
    }
    return 0;
}

struct WindowManagerAtoms
{
    WindowManagerAtoms()
    {
        XSetErrorHandler (reportXError);
        display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return; // no X server: tests that need one fail on their own terms

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
            XInternAtom (display, name, False);

        XSync (display, False);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    Display* display = nullptr;
};

const WindowManagerAtoms atoms;
} // namespace
