#pragma once

// The web view of the manual window, as the window uses it: a component that goes to an address,
// runs a script in the page, and reports finished pages and requests to open a new window.
// Browsers come from a replaceable factory: the product's makes a real web view
// (WebViewManualBrowser); tests put in one that only records, so the window's layout, languages
// and files are tested without a web view. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

class ManualBrowser : public juce::Component
{
public:
    /** A script's result: its value, or nothing when the script failed. */
    using EvaluationCallback = std::function<void (std::optional<juce::var> result)>;
    using Factory = std::function<std::unique_ptr<ManualBrowser>()>;

    virtual void goToURL (const juce::String& url) = 0;

    /** Runs a script in the page; the callback (optional) gets its result later. */
    virtual void evaluateJavascript (const juce::String& script, EvaluationCallback callback = nullptr) = 0;

    /** Called when a page has finished loading. */
    std::function<void (const juce::String& url)> onPageFinishedLoading;

    /** Called when the page asks to open an address in a new window (a link with a target). */
    std::function<void (const juce::String& url)> onNewWindowRequest;

    /** A new browser from the current factory. */
    static std::unique_ptr<ManualBrowser> create();

    /** Replaces the factory and returns the one before; an empty factory restores the web view. */
    static Factory setFactory (Factory factory);
};
