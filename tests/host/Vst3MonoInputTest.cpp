// A mono input with a stereo output, through the VST3 wrapper: the right output has no input
// behind it, so it is exact zeros in every path the plug-in has (its own bypass, the host's, the
// EQ switched off, a partial mix, and every return). The host's buffer carries noise, then NaN, in
// its second channel; the wrapper hands the plug-in a buffer of its own, whose output-only channel
// holds whatever was left in it (nothing has written it before the first block).

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/HostedPlugin.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double toneHz = 1000.0;
constexpr float amplitude = 0.5f;
constexpr int productBypassIndex = 5; // the product's own "bypass" choice: "in", "out"
constexpr int returnHold = 960;       // 20 ms at 48 kHz, or the design's latency when longer
constexpr int returnRamp = 2400;      // 50 ms at 48 kHz
// The left output is corrected when it is this far from the aligned dry tone: the curve takes
// 6 dB off the tone, a quarter of full scale at this amplitude.
constexpr float correctedDifference = 0.1f;

struct EqMode
{
    const char* name;
    float linearPhase, useSections, oversample; // normalised parameter values
    int latency;
};

void PrintTo (const EqMode& mode, std::ostream* out) { *out << mode.name; }

const EqMode eqModes[] = {
    { "MinimumPhaseFir16384", 0.0f, 0.0f, 0.5f, 0 },
    { "LinearPhaseFir16384", 1.0f, 0.0f, 0.5f, 8192 },
    { "Sections", 0.0f, 1.0f, 0.0f, 0 },
    { "SectionsOversampled", 0.0f, 1.0f, 0.5f, 35 }, // 176.4/192 kHz
};

float tone (long long index)
{
    return index < 0 ? 0.0f : amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * toneHz * (double) index / sampleRate);
}

/** What is wrong with a block's output: a right sample that is not exactly zero, or a left one
    that is not finite; empty when nothing is. */
std::string faultIn (const juce::AudioBuffer<float>& output)
{
    for (int i = 0; i < output.getNumSamples(); ++i)
    {
        if (!juce::exactlyEqual (output.getSample (1, i), 0.0f))
            return "right sample " + std::to_string (i) + " is " + std::to_string (output.getSample (1, i));
        if (!std::isfinite (output.getSample (0, i)))
            return "left sample " + std::to_string (i) + " is not finite";
    }
    return {};
}

class Vst3MonoInput : public ::testing::TestWithParam<EqMode>
{
};

TEST_P (Vst3MonoInput, TheRightOutputIsExactZerosThroughEverySwitch)
{
    const auto& mode = GetParam();
    juce::String error;
    auto plugin = loadBuiltPlugin (sampleRate, blockSize, error);
    ASSERT_NE (plugin, nullptr) << error;

    auto layout = plugin->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (plugin->setBusesLayout (layout));
    ASSERT_EQ (plugin->getMainBusNumInputChannels(), 1);
    ASSERT_EQ (plugin->getMainBusNumOutputChannels(), 2);

    // The EQ mode, then a host project carrying a curve that takes 6 dB off the tone.
    const std::pair<const char*, float> settings[] = { { "Post-DSP EQ FIR Linear Phase", mode.linearPhase },
                                                       { "Post-DSP EQ Use SOS Filters", mode.useSections },
                                                       { "Post-DSP EQ SOS Oversample", mode.oversample } };
    for (const auto& [name, value] : settings)
    {
        auto* parameter = parameterNamed (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }
    const auto project = hostStateWithCurve (*plugin, curveBlob ("dip", { { 20.0f, 0.0f }, { 200.0f, -6.0f }, { 1000.0f, -6.0f }, { 5000.0f, -6.0f }, { 20000.0f, 0.0f } }));
    ASSERT_GT (project.getSize(), 0u);
    plugin->prepareToPlay (sampleRate, blockSize);
    plugin->setStateInformation (project.getData(), (int) project.getSize());

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    long long played = 0;
    // One block: the tone on the left and the fill in the right channel, as the host hands the
    // buffer over. Gives how far the left output is from the tone delayed by the design's latency.
    const auto playBlock = [&] (const std::function<float()>& fill)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            buffer.setSample (0, i, tone (played + i));
            buffer.setSample (1, i, fill());
        }
        plugin->processBlock (buffer, midi);
        auto difference = 0.0f;
        for (int i = 0; i < blockSize; ++i)
            difference = std::max (difference, std::abs (buffer.getSample (0, i) - tone (played + i - mode.latency)));
        played += blockSize;
        return difference;
    };

    juce::Random random (3);
    const std::pair<const char*, std::function<float()>> fills[] = {
        { "noise", [&random]
          { return 2.0f * random.nextFloat() - 1.0f; } },
        { "NaN", []
          { return std::numeric_limits<float>::quiet_NaN(); } },
    };

    // The design is in force once the host is told its latency and the left output is corrected.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
    auto corrected = false;
    while (!corrected && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        const auto difference = playBlock (fills[0].second);
        ASSERT_EQ (faultIn (buffer), "") << "waiting for the design";
        corrected = plugin->getLatencySamples() == mode.latency && difference > correctedDifference;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
    ASSERT_TRUE (corrected) << "latency " << plugin->getLatencySamples();

    struct Switch
    {
        const char* name;
        juce::AudioProcessorParameter* parameter;
        float away, back;
        bool awayIsDry; // the left output is the aligned dry tone once the switch has settled
    };
    const Switch switches[] = {
        { "the product's bypass", plugin->getParameters()[productBypassIndex], 1.0f, 0.0f, true },
        { "the host's bypass", plugin->getBypassParameter(), 1.0f, 0.0f, true },
        { "the EQ switched off", parameterNamed (*plugin, "Post-DSP EQ Enabled"), 0.0f, 1.0f, true },
        { "a mix of 50 %", parameterNamed (*plugin, "Post-DSP EQ Wet/Dry"), 0.5f, 1.0f, false },
    };
    constexpr int awayBlocks = returnRamp / blockSize + 4;
    const auto returnBlocks = (std::max (returnHold, mode.latency) + returnRamp) / blockSize + 8;

    for (const auto& [fillName, fill] : fills)
    {
        SCOPED_TRACE (std::string (fillName) + " in the right channel");
        for (int block = 0; block < awayBlocks; ++block)
        {
            playBlock (fill);
            ASSERT_EQ (faultIn (buffer), "") << "normal processing, block " << block;
        }

        for (const auto& s : switches)
        {
            ASSERT_NE (s.parameter, nullptr) << s.name;
            auto difference = 0.0f;
            s.parameter->setValueNotifyingHost (s.away);
            for (int block = 0; block < awayBlocks; ++block)
            {
                difference = playBlock (fill);
                ASSERT_EQ (faultIn (buffer), "") << s.name << ", block " << block;
            }
            if (s.awayIsDry)
                EXPECT_EQ (difference, 0.0f) << s.name << ": the left output is not the dry tone";

            s.parameter->setValueNotifyingHost (s.back);
            for (int block = 0; block < returnBlocks; ++block)
            {
                difference = playBlock (fill);
                ASSERT_EQ (faultIn (buffer), "") << "the return from " << s.name << ", block " << block;
            }
            EXPECT_GT (difference, correctedDifference) << "the return from " << s.name << " left the left output uncorrected";
        }
    }

    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (EqModes,
                          Vst3MonoInput,
                          ::testing::ValuesIn (eqModes),
                          [] (const ::testing::TestParamInfo<EqMode>& info)
                          { return std::string (info.param.name); });
} // namespace
