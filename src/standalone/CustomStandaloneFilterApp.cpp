#include "standalone/CustomStandaloneFilterApp.h"

CustomStandaloneFilterApp::CustomStandaloneFilterApp()
{
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
}

CustomStandaloneFilterApp::~CustomStandaloneFilterApp()
{
    mainWindow.reset();
}

const juce::String CustomStandaloneFilterApp::getApplicationName()
{
    return JucePlugin_Name;
}

const juce::String CustomStandaloneFilterApp::getApplicationVersion()
{
    return JucePlugin_VersionString;
}

void CustomStandaloneFilterApp::initialise (const juce::String&)
{
    const auto background = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    mainWindow.reset();
    mainWindow = std::make_unique<CustomStandaloneFilterWindow> (getApplicationName(), background, juce::String());
}

void CustomStandaloneFilterApp::shutdown()
{
    mainWindow.reset();
}

void CustomStandaloneFilterApp::systemRequestedQuit()
{
    quit();
}

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new CustomStandaloneFilterApp();
}
