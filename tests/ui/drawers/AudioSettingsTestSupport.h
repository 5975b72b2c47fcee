#pragma once

// What the audio settings tests share: the client type set for as long as a test needs it, and a
// standalone main window whose device manager runs the fake device type (no sound card needed).

#include "standalone/CustomStandaloneFilterWindow.h"
#include "standalone/FakeAudioDevice.h"
#include "support/ScopedDataRoot.h"
#include "ui/locale/LocaleManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Runs every message posted so far (and what they post before a sentinel posted now). */
inline bool runPostedMessages()
{
    bool sentinelRan = false;
    juce::MessageManager::callAsync ([&sentinelRan]
                                     { sentinelRan = true; });
    for (int i = 0; i < 500 && !sentinelRan; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    return sentinelRan;
}

/** Runs the code under test as the given client (standalone or a plug-in) until destroyed. */
class ScopedClientWrapperType
{
public:
    explicit ScopedClientWrapperType (juce::AudioProcessor::WrapperType type)
        : previous (juce::PluginHostType::jucePlugInClientCurrentWrapperType)
    {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = type;
    }

    ~ScopedClientWrapperType() { juce::PluginHostType::jucePlugInClientCurrentWrapperType = previous; }

private:
    juce::AudioProcessor::WrapperType previous;
};

/** The standalone's main window (so CustomStandaloneFilterWindow::currentWindow is set), in
    English, with the fake device type available. */
struct StandaloneAudioSettingsFixture
{
    StandaloneAudioSettingsFixture() { LocaleManager::getInstance().setLanguage ("en"); }

    /** Switches the window's device manager to the fake device type and opens its device. */
    void useFakeDevice (int inputs = 2, int outputs = 2)
    {
        auto& manager = window->pluginHolder->deviceManager;
        manager.addAudioDeviceType (std::make_unique<FakeAudioDeviceType> (inputs, outputs));
        manager.setCurrentAudioDeviceType ("Fake", true);
    }

    juce::AudioDeviceManager& deviceManager() { return window->pluginHolder->deviceManager; }

    ScopedDataRoot root;
    ScopedClientWrapperType client{ juce::AudioProcessor::wrapperType_Standalone };
    std::unique_ptr<CustomStandaloneFilterWindow> window =
        std::make_unique<CustomStandaloneFilterWindow> ("Velmora Trueform EQ", juce::Colours::black, juce::String());
};
