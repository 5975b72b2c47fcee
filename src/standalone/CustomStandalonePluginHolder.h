#pragma once

// Drives the processor from the live audio device in the standalone program and keeps its state
// files (plugin_state.bin, audio_device_state.xml, the last state file in window_state.xml).
// Everything runs on the message thread except the device callbacks: the audio callback runs on
// the device thread under `lock`.

#include "processor/OVELLimiterAudioProcessor.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>
#include <functional>
#include <memory>

class CustomStandalonePluginHolder : public juce::AudioIODeviceCallback,
                                     private juce::Timer,
                                     private juce::Value::Listener
{
public:
    /** Stand-ins for the platform's audio devices and for the processor, so the holder can be run
        without a sound card (tests). Empty members mean the real ones. */
    struct Overrides
    {
        std::unique_ptr<juce::AudioIODeviceType> deviceType;
        std::function<std::unique_ptr<OVELLimiterAudioProcessor>()> createProcessor;
    };

    CustomStandalonePluginHolder (const juce::String& preferredDefaultDeviceName,
                                  const juce::AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions,
                                  bool autoOpenMidiDevices,
                                  Overrides overrides = {});
    ~CustomStandalonePluginHolder() override;

    void createPlugin();
    void deletePlugin();
    void startPlaying();
    void stopPlaying();

    /** Writes the processor state to plugin_state.bin. An empty state is refused and the file
        kept, so a failing processor never wipes what was saved; returns whether it was written. */
    bool savePluginState();
    void reloadPluginState();

    /** Writes audio_device_state.xml: the device manager's chosen settings with the mute choice,
        or, while nothing was chosen explicitly, an element carrying only the mute choice. */
    void saveAudioDeviceState();
    void reloadAudioDeviceState (bool enableAudioInput,
                                 const juce::String& preferredDefaultDeviceName,
                                 const juce::AudioDeviceManager::AudioDeviceSetup* preferredSetupOptions);

    void showAudioSettingsDialog();
    void askUserToSaveState (const juce::String& fileSuffix = {});
    void askUserToLoadState (const juce::String& fileSuffix = {});

    /** Writes the processor state to a user-chosen file; false (old file kept) when the state is
        empty or the write fails. */
    bool writePluginStateTo (const juce::File& file);

    /** Sets the mute choice; the audio thread follows at once. Message thread. */
    void setShouldMuteInput (bool shouldMute);

    static juce::File getPluginStateFile();
    static juce::File getAudioDeviceStateFile();
    static juce::File getWindowStateFile();

    juce::File getLastFile() const;
    void setLastFile (const juce::FileChooser& chooser);
    /** Records the file as "lastStateFile", keeping window_state.xml's other attributes. */
    void setLastFile (const juce::File& file);

    /** The preferred setup with its buffer size raised to at least minimumBufferSize. */
    static juce::AudioDeviceManager::AudioDeviceSetup withMinimumBufferSize (juce::AudioDeviceManager::AudioDeviceSetup setup);

    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData,
                                           int numInputChannels,
                                           float* const* outputChannelData,
                                           int numOutputChannels,
                                           int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    static constexpr double initialSampleRate = 44100.0;
    static constexpr int initialBlockSize = 512;
    static constexpr int minimumBufferSize = 512;
    /** Rate changes up to this (Hz) at the same block size keep the current preparation. */
    static constexpr double rateChangeTolerance = 1.0;

    std::unique_ptr<OVELLimiterAudioProcessor> processor;
    juce::AudioDeviceManager deviceManager;
    bool processorHasPotentialFeedbackLoop = true;
    std::atomic<bool> muteInput{ true };
    juce::Value shouldMuteInput; // the user's choice to mute the live input; toggles refer to it

    class SettingsComponent;

private:
    void timerCallback() override;
    void valueChanged (juce::Value& value) override;
    void prepareForDevice (juce::AudioIODevice* device); // caller holds lock
    void unprepare();                                    // caller holds lock
    int processorInputCount() const;
    int processorOutputCount() const;
    int mainBusChannels (bool isInput) const;
    void showStateFileError (const juce::String& title, const juce::String& message);

    juce::AudioBuffer<float> processBuffer;
    juce::MidiMessageCollector midiCollector;
    juce::CriticalSection lock;
    bool isPrepared = false;
    double lastSampleRate = 0.0;
    int lastBlockSize = 0;
    bool autoOpenMidiDevices = false;
    std::unique_ptr<juce::AudioDeviceManager::AudioDeviceSetup> options;
    juce::Array<juce::MidiDeviceInfo> lastMidiDevices;
    std::unique_ptr<juce::FileChooser> stateFileChooser;
    juce::ScopedMessageBox messageBox;
    std::function<std::unique_ptr<OVELLimiterAudioProcessor>()> processorFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomStandalonePluginHolder)
};

/** The classic audio/MIDI settings page: the device selector and, when the processor could feed
    its output back into its input, the input-mute toggle. Message thread. */
class CustomStandalonePluginHolder::SettingsComponent : public juce::Component
{
public:
    SettingsComponent (CustomStandalonePluginHolder& holder,
                       juce::AudioDeviceManager& deviceManager,
                       int maxInputs,
                       int maxOutputs);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    CustomStandalonePluginHolder& owner;
    juce::AudioDeviceSelectorComponent deviceSelector;
    juce::Label shouldMuteLabel;
    juce::ToggleButton shouldMuteButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsComponent)
};
