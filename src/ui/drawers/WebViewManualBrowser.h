#pragma once

// The manual window's browser on the platform web view (WebKitGTK through
// juce::WebBrowserComponent, loaded at run time). No user-data folder is set up for it: WebKitGTK
// keeps its own per-user data. Message thread.

#include "ui/drawers/ManualBrowser.h"

#include <juce_gui_extra/juce_gui_extra.h>

class WebViewManualBrowser final : public ManualBrowser
{
public:
    WebViewManualBrowser();
    ~WebViewManualBrowser() override;

    void goToURL (const juce::String& url) override;
    void evaluateJavascript (const juce::String& script, EvaluationCallback callback) override;
    void resized() override;

private:
    class View;
    void pageFinished (const juce::String& url);

    std::unique_ptr<View> view;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
    bool startPageFinished = false;
    juce::String pendingUrl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WebViewManualBrowser)
};
