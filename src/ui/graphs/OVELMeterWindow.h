#pragma once

// Base of the floating analyser windows: a desktop window with the native title bar and all three
// title-bar buttons, the theme's window background, and a theme refresh that walks everything the
// window shows. It also carries what the processor (which owns every analyser window) installs on
// a window it opens: the report of the window being hidden, and the close request of the title
// bar's close button, which the processor answers by deleting the window. A window never deletes
// or hides itself on that button: the request is posted, so the processor deletes the window on a
// later turn of the message loop, outside the window's own callbacks. Message thread only.

#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace OVELWindowing
{
class StandaloneGraphWindowHost;

class OVELMeterWindow : public juce::DocumentWindow,
                        public Theme::ThemeRefreshable,
                        public juce::ChangeListener
{
public:
    /** Builds the window on the desktop, hidden, at a provisional size (each window sets its
        default size afterwards) and in the current theme. */
    OVELMeterWindow (const juce::String& title, int windowKind, int width, int height);
    ~OVELMeterWindow() override;

    /** Creates the window's analyser container and its content host and installs the host. */
    virtual void buildContent() = 0;

    /** Sets the default size, the size constrainer, resizability and centring. */
    virtual void applySizeLimits() = 0;

    /** The colour the window's background takes on each theme refresh: by default what the
        window's background colour id resolves to through its parents. */
    virtual juce::Colour getWindowBackgroundColour();

    /** Called by a window's poll timer while it is visible; the base reads nothing. */
    virtual void pollSources() {}

    /** Recolours the window's background and refreshes its whole content tree. */
    void applyWindowTheme();

    /** Calls refreshTheme on the component (when it is themeable), repaints it and does the
        same for its children, depth first, each parent before its children. Null: nothing. */
    static void refreshThemeTree (juce::Component* component);

    void refreshTheme() override { applyWindowTheme(); }
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void resized() override;

    /** Hides the window; every analyser window posts a close request instead. */
    void closeButtonPressed() override;

    const int windowKind;

    /** Installed by the processor: told (button parameter id, false) when the window becomes
        hidden, never when it becomes visible. May be empty. */
    std::function<void (const juce::String&, bool)> onVisibilityChanged;

    /** Installed by the processor: its closer for this window. May be empty. */
    std::function<void()> onCloseRequested;

    /** The content host of a hosted analyser (null for a window without one). */
    StandaloneGraphWindowHost* getHost() const noexcept { return host.get(); }
    juce::ComponentBoundsConstrainer* getSizeConstrainer() const noexcept { return sizeLimits.get(); }

protected:
    /** Posts the close request, holding a weak reference to the window: once it runs, a window
        that still exists calls a copy of onCloseRequested. */
    void postCloseRequest();

    /** After the framework's handling of a visibility change: reports a hide through a copy of
        onVisibilityChanged. Nothing of the window may be touched after this, as the report may
        end in the window's deletion. */
    void reportVisibility (const char* buttonParameterId);

    /** Wraps the analyser container in a content host and installs the host as the content,
        not owned. */
    void installHostedContent (juce::AudioProcessorValueTreeState& parameters, juce::Component& container, bool resizeToFit);

    /** A constrainer with these limits (aspect 0: free; a maximum below its minimum is raised
        to it), installed on the window and kept by it. */
    void installSizeLimits (double aspect, int minWidth, int minHeight, int maxWidth, int maxHeight);

    /** The default size of a window that keeps its proportion: sized to width x height, limited
        to the range given with the proportion of that size, resizable by its corner, centred. */
    void applyProportionalSize (int width, int height, int minWidth, int minHeight, int maxWidth, int maxHeight);

    /** A constrainer that only keeps a minimum height and, when given, an aspect ratio. */
    void installMinimumHeight (double aspect, int minHeight);

    /** The common part of a window's teardown, once its timer has stopped: the content goes,
        the processor's callbacks, then the constrainer and the host (which only detaches the
        analyser container; the window deletes that afterwards). */
    void releaseContent();

private:
    void installConstrainer (std::unique_ptr<juce::ComponentBoundsConstrainer> newConstrainer);

    std::unique_ptr<juce::ComponentBoundsConstrainer> sizeLimits;
    std::unique_ptr<StandaloneGraphWindowHost> host;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVELMeterWindow)
};
} // namespace OVELWindowing
