#include "ui/drawers/WebViewManualBrowser.h"

#include "ui/drawers/RetiredWebViews.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/prctl.h>
#include <unistd.h>

namespace
{
// The web view runs in a child process: this program (or, inside a plug-in, a helper loading it)
// started again with the flag below. When the view closes, the framework asks the child to quit,
// waits a moment, then sends it SIGTERM and waits until waitpid reports a normal exit. A child
// ended by the signal itself never reports one, and that wait then never ends: a busy machine
// that makes the child slow to quit would freeze the window closing the manual. So the child
// answers SIGTERM with a normal exit.
//
// The child also ends when its parent does: the framework's child reads its command pipe in a
// loop that never leaves once the pipe is closed, so a child whose application crashed or was
// killed would otherwise spin on a core for ever.
void exitNormallyOnTerminate (int)
{
    _exit (0);
}

bool isWebViewChildProcess()
{
    std::ifstream cmdline ("/proc/self/cmdline", std::ios::binary);
    const std::string arguments ((std::istreambuf_iterator<char> (cmdline)), std::istreambuf_iterator<char>());
    return arguments.find (std::string ("--juce-gtkwebkitfork-child") + '\0') != std::string::npos;
}

const bool webViewChildExitsNormallyOnTerminate = []
{
    if (!isWebViewChildProcess())
        return false;
    struct sigaction action
    {
    };
    action.sa_handler = exitNormallyOnTerminate;
    sigemptyset (&action.sa_mask);
    const auto handled = sigaction (SIGTERM, &action, nullptr) == 0;
    prctl (PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1) // the parent was already gone before the line above
        _exit (0);
    return handled;
}();
} // namespace

class WebViewManualBrowser::View final : public juce::WebBrowserComponent
{
public:
    explicit View (WebViewManualBrowser& ownerIn)
        : juce::WebBrowserComponent (juce::WebBrowserComponent::Options{})
        , owner (&ownerIn)
    {
    }

    /** The browser is gone: the view, kept a little longer, reports to nobody. */
    void forgetOwner() { owner = nullptr; }

    void pageFinishedLoading (const juce::String& url) override
    {
        if (owner != nullptr)
            owner->pageFinished (url);
    }

    void newWindowAttemptingToLoad (const juce::String& url) override
    {
        if (owner != nullptr && owner->onNewWindowRequest)
            owner->onNewWindowRequest (url);
    }

private:
    WebViewManualBrowser* owner;
};

WebViewManualBrowser::WebViewManualBrowser()
    : view (std::make_unique<View> (*this))
{
    addAndMakeVisible (*view);
}

WebViewManualBrowser::~WebViewManualBrowser()
{
    // The view outlives this browser for a few messages (see RetiredWebViews); from now on its
    // page reports and script answers reach no one.
    *alive = false;
    view->forgetOwner();
    RetiredWebViews::retire (std::move (view));
}

void WebViewManualBrowser::goToURL (const juce::String& url)
{
    // The web view starts by loading a blank page of its own. An address given before that page
    // has finished can lose the race and be replaced by it, so it waits until then.
    if (!startPageFinished)
    {
        pendingUrl = url;
        return;
    }
    view->goToURL (url);
}

void WebViewManualBrowser::pageFinished (const juce::String& url)
{
    if (!startPageFinished)
    {
        startPageFinished = true;
        if (pendingUrl.isNotEmpty())
            view->goToURL (std::exchange (pendingUrl, {}));
        if (url == "about:blank")
            return;
    }

    if (onPageFinishedLoading)
        onPageFinishedLoading (url);
}

void WebViewManualBrowser::evaluateJavascript (const juce::String& script, EvaluationCallback callback)
{
    // Every script is given a callback, even when nobody waits for its result: the web view's
    // child process answers every script, and the framework hands each answer to the oldest
    // waiting callback, so an answer to a script without one would reach the next script's.
    if (callback == nullptr)
        callback = [] (std::optional<juce::var>) {};

    view->evaluateJavascript (script, [callback = std::move (callback), alive = alive] (juce::WebBrowserComponent::EvaluationResult result)
                              {
                                  if (!*alive)
                                      return;
                                  if (const auto* value = result.getResult())
                                      callback (*value);
                                  else
                                      callback (std::nullopt); });
}

void WebViewManualBrowser::resized()
{
    view->setBounds (getLocalBounds());
}
