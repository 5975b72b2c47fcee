// Loads the built VST3 bundle through JUCE's VST3 hosting, the way a host would.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, TRUEFORM_VST3_BUNDLE);
    if (types.isEmpty())
        return nullptr;

    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}
} // namespace

TEST (Vst3Host, DescribesItselfAsTheProduct)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, TRUEFORM_VST3_BUNDLE);
    ASSERT_EQ (types.size(), 1) << "no plug-in found in " << TRUEFORM_VST3_BUNDLE;

    const auto& description = *types[0];
    EXPECT_EQ (description.name, "Velmora Trueform EQ");
    EXPECT_EQ (description.manufacturerName, "Velmora");
    EXPECT_EQ (description.version, "0.9.16");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_TRUE (description.category.contains ("EQ")) << description.category;
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
}

TEST (Vst3Host, ProcessesStereoAudioToFiniteOutput)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    auto plugin = loadPlugin (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);
    EXPECT_NEAR (plugin->getTailLengthSeconds(), 0.02, 1.0e-9);
    EXPECT_FALSE (plugin->acceptsMidi());

    plugin->prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    double phase = 0.0;
    for (int block = 0; block < 200; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto sample = (float) (0.5 * std::sin (phase));
            phase += juce::MathConstants<double>::twoPi * 1000.0 / sampleRate;
            buffer.setSample (0, i, sample);
            buffer.setSample (1, i, -sample);
        }
        plugin->processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << "block " << block;
    }

    plugin->releaseResources();
}
