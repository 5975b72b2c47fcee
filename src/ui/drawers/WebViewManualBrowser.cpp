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
        if (owner.onPageFinishedLoading)
            owner.onPageFinishedLoading (url);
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
    view->goToURL (url);
}

void WebViewManualBrowser::evaluateJavascript (const juce::String& script, EvaluationCallback callback)
{
    if (callback == nullptr)
    {
        view->evaluateJavascript (script);
        return;
    }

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
