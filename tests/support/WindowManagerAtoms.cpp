// Lets unit tests put real windows on a bare X server (Xvfb without a window manager).
//
// JUCE looks up the window-manager protocol atoms only if they already exist and uses 0 for the
// missing ones, which makes the server reject the first top-level window with BadAtom. A bare
// server has none of them until some client creates them, and forgets them when its last client
// disconnects. So before main runs, this creates them on a connection of its own and keeps that
// connection open for the whole test process.

#include <X11/Xlib.h>

#include <initializer_list>

namespace
{
struct WindowManagerAtoms
{
    WindowManagerAtoms()
    {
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
