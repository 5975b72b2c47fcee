#pragma once

// The standalone program's application object: creates the main window at start and deletes it
// at quit. Message thread.

#include "standalone/CustomStandaloneFilterWindow.h"

class CustomStandaloneFilterApp : public juce::JUCEApplication
{
public:
    CustomStandaloneFilterApp();
    ~CustomStandaloneFilterApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    std::unique_ptr<CustomStandaloneFilterWindow> mainWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomStandaloneFilterApp)
};
