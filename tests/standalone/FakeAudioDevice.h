/*
 * Lets a juce::AudioDeviceManager open, start and stop a device that exists only in memory. The
 * type hands its channel counts to the device it creates; open stores the format, start announces
 * the device to the callback and then keeps it, and process passes blocks on until stop. Nothing
 * is locked, so calls must not overlap.
 */
#pragma once

// An audio device type with one device that runs no thread of its own: a test drives the device
// callback block by block, as the device thread would.

#include <juce_audio_devices/juce_audio_devices.h>

class FakeAudioDevice : public juce::AudioIODevice
{
public:
    FakeAudioDevice (int numInputs, int numOutputs)
        : juce::AudioIODevice ("Fake Device", "Fake")
        , inputs (numInputs)
        , outputs (numOutputs)
    {
    }

    // Closing also notifies a callback that is still attached, so that callback must be alive at
    // this point.
    ~FakeAudioDevice() override { close(); }

    // JUCE learns the channel count from the length of this list.
    juce::StringArray getOutputChannelNames() override { return names ("Out", outputs); }
    juce::StringArray getInputChannelNames() override { return names ("In", inputs); }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 256, 512, 1024 }; }
    int getDefaultBufferSize() override { return 512; }

    // Reports success for every request and does not check the format against the lists above. A
    // rate or block size of zero or less selects the default, so 0 and 0 give 44100 Hz and 512
    // samples.
    juce::String open (const juce::BigInteger& ins, const juce::BigInteger& outs, double rate, int block) override
    {
        activeInputs = ins;
        activeOutputs = outs;
        sampleRate = rate > 0 ? rate : 44100.0;
        blockSize = block > 0 ? block : 512;
        isOpenFlag = true;
        return {};
    }

    void close() override
    {
        stop();
        isOpenFlag = false;
    }

    bool isOpen() override { return isOpenFlag; }

    void start (juce::AudioIODeviceCallback* newCallback) override
    {
        // The callback hears of the device before it is stored, so it can prepare from the
        // reported format before process can reach it.
        if (newCallback != nullptr)
            newCallback->audioDeviceAboutToStart (this);
        callback = newCallback;
    }

    void stop() override
    {
        // The pointer is cleared before the call, so a second stop, such as the one from close in
        // the destructor, does not notify twice.
        if (auto* old = std::exchange (callback, nullptr))
            old->audioDeviceStopped();
    }

    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    /** What the device reports from now on, without telling anyone (as a driver might). */
    void setCurrentFormat (double rate, int block)
    {
        // A callback sees the new format only when it next asks the device, for instance in
        // audioDeviceAboutToStart.
        sampleRate = rate;
        blockSize = block;
    }

    /** Runs one block through the callback, as the device thread would. */
    void process (const float* const* ins, int numIns, float* const* outs, int numOuts, int numSamples)
    {
        // Without a started callback the output buffers stay untouched. The empty braces pass a
        // context without a host time.
        if (callback != nullptr)
            callback->audioDeviceIOCallbackWithContext (ins, numIns, outs, numOuts, numSamples, {});
    }

private:
    // Numbers from 1: a count of 2 with "In" gives "In 1" and "In 2".
    static juce::StringArray names (const juce::String& prefix, int count)
    {
        juce::StringArray result;
        for (int i = 1; i <= count; ++i)
            result.add (prefix + " " + juce::String (i));
        return result;
    }

    int inputs, outputs;
    juce::BigInteger activeInputs, activeOutputs;
    double sampleRate = 44100.0;
    int blockSize = 512;
    bool isOpenFlag = false;
    // Not owned; null means the device is stopped.
    juce::AudioIODeviceCallback* callback = nullptr;
};

class FakeAudioDeviceType : public juce::AudioIODeviceType
{
public:
    FakeAudioDeviceType (int numInputs, int numOutputs)
        : juce::AudioIODeviceType ("Fake")
        , inputs (numInputs)
        , outputs (numOutputs)
    {
    }

    // The device list is fixed, so there is nothing to scan.
    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override { return { "Fake Device" }; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool) const override { return device != nullptr ? 0 : -1; }
    // One device serves both directions, so inputs and outputs are not chosen separately.
    bool hasSeparateInputsAndOutputs() const override { return false; }

    // Ignores the requested names, and the caller takes ownership of the new device.
    juce::AudioIODevice* createDevice (const juce::String&, const juce::String&) override
    {
        return new FakeAudioDevice (inputs, outputs);
    }

private:
    int inputs, outputs;
};
