#include "ui/drawers/WebViewManualBrowser.h"

class WebViewManualBrowser::View final : public juce::WebBrowserComponent
{
public:
    explicit View (WebViewManualBrowser& ownerIn)
        : juce::WebBrowserComponent (juce::WebBrowserComponent::Options{})
        , owner (ownerIn)
    {
    }

    void pageFinishedLoading (const juce::String& url) override
    {
        owner.pageFinished (url);
    }

    void newWindowAttemptingToLoad (const juce::String& url) override
    {
        if (owner.onNewWindowRequest)
            owner.onNewWindowRequest (url);
    }

private:
    WebViewManualBrowser& owner;
};

WebViewManualBrowser::WebViewManualBrowser()
    : view (std::make_unique<View> (*this))
{
    addAndMakeVisible (*view);
}

WebViewManualBrowser::~WebViewManualBrowser() = default;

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

    view->evaluateJavascript (script, [callback = std::move (callback)] (juce::WebBrowserComponent::EvaluationResult result)
                              {
                                  if (const auto* value = result.getResult())
                                      callback (*value);
                                  else
                                      callback (std::nullopt); });
}

void WebViewManualBrowser::resized()
{
    view->setBounds (getLocalBounds());
}
