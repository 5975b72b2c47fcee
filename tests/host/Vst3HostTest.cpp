// Loads the built VST3 bundle through JUCE's VST3 hosting, the way a host would.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/HostedPlugin.h"
#include "processor/ParameterLayoutFixture.h"

#include <cmath>

namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = loadBuiltPlugin (sampleRate, blockSize, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

// Feeds silent blocks until the host is told the latency a design on the product's worker gives.
// A sanitizer build on a busy machine can take many seconds, so this waits for the latency, up
// to a generous limit, rather than a count of tries.
bool processUntilLatency (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& buffer, int latency)
{
    juce::MidiBuffer midi;
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
    while (plugin.getLatencySamples() != latency && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        buffer.clear();
        plugin.processBlock (buffer, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    return plugin.getLatencySamples() == latency;
}

constexpr int linearPhase4096Latency = 2048; // a 4096-tap linear-phase FIR peaks at its centre

// Chooses a 4096-tap linear-phase FIR, loads a host project carrying the curve, prepares and
// feeds silence until the host is told the design's latency.
::testing::AssertionResult playLinearPhaseDesign (juce::AudioPluginInstance& plugin, const juce::String& curve, double sampleRate, juce::AudioBuffer<float>& buffer)
{
    auto* firSize = parameterNamed (plugin, "Post-DSP EQ FIR Size");
    auto* linearPhase = parameterNamed (plugin, "Post-DSP EQ FIR Linear Phase");
    if (firSize == nullptr || linearPhase == nullptr)
        return ::testing::AssertionFailure() << "no FIR size or phase parameter";
    firSize->setValueNotifyingHost (0.0f); // 4096 taps
    linearPhase->setValueNotifyingHost (1.0f);

    const auto withCurve = hostStateWithCurve (plugin, curve);
    if (withCurve.getSize() == 0)
        return ::testing::AssertionFailure() << "no host state";
    plugin.prepareToPlay (sampleRate, buffer.getNumSamples());
    plugin.setStateInformation (withCurve.getData(), (int) withCurve.getSize());

    if (!processUntilLatency (plugin, buffer, linearPhase4096Latency))
        return ::testing::AssertionFailure() << "latency " << plugin.getLatencySamples();
    return ::testing::AssertionSuccess();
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

TEST (Vst3Host, SeesEveryParameterWithItsNameDefaultAndAutomation)
{
    auto plugin = loadPlugin (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    const auto expected = loadExpectedParameters();
    const auto& parameters = plugin->getParameters();

    // The product's parameters, then the wrapper's own bypass (the product leaves the host's
    // bypass to the wrapper, which calls processBlockBypassed).
    ASSERT_EQ ((size_t) parameters.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& row = expected[i];
        SCOPED_TRACE ("#" + std::to_string (row.index) + " " + row.id.toStdString());
        const auto* parameter = parameters[(int) i];
        EXPECT_EQ (parameter->getName (128), row.name);
        EXPECT_NEAR (parameter->getDefaultValue(), row.normalisedDefault, 1.0e-6);
        EXPECT_NEAR (parameter->getValue(), row.normalisedDefault, 1.0e-6);
        EXPECT_EQ (parameter->isAutomatable(), row.isAutomatable());

        if (row.isBool() || row.isChoice())
            EXPECT_EQ (parameter->getNumSteps(), (int) std::lround (row.maximum) + 1);
        else
            EXPECT_FALSE (parameter->isDiscrete());
    }

    auto* hostBypass = plugin->getBypassParameter();
    ASSERT_NE (hostBypass, nullptr);
    EXPECT_EQ (hostBypass, parameters.getLast());
    EXPECT_EQ (hostBypass->getName (128), "Bypass");
}

TEST (Vst3Host, ValuesSetByTheHostTravelInTheState)
{
    constexpr int inputIndex = 0;        // "Input", -20 to 20 dB
    constexpr int backgroundIndex = 200; // "Background Style", 27 choices
    constexpr int eqGainIndex = 262;     // "Post-DSP EQ Gain", -12 to 12 dB
    const std::pair<int, float> changes[] = { { inputIndex, 0.75f }, { backgroundIndex, 3.0f / 26.0f }, { eqGainIndex, 0.25f } };

    juce::MemoryBlock state;
    {
        auto plugin = loadPlugin (48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        plugin->prepareToPlay (48000.0, 512);
        for (const auto& [index, value] : changes)
            plugin->getParameters()[index]->setValueNotifyingHost (value);

        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);
        plugin->getStateInformation (state);
        plugin->releaseResources();
    }

    auto restored = loadPlugin (48000.0, 512);
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), (int) state.getSize());
    for (const auto& [index, value] : changes)
        EXPECT_NEAR (restored->getParameters()[index]->getValue(), value, 1.0e-5) << index;
}

TEST (Vst3Host, ProcessesAudioWithBypassToggledByTheHost)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int productBypassIndex = 5; // the product's own "bypass" choice: "in", "out"
    constexpr int eqGainIndex = 262;      // "Post-DSP EQ Gain", -12 to 12 dB
    constexpr float input = 0.25f;
    const auto wet = input * std::pow (10.0f, 6.0f / 20.0f);

    auto plugin = loadPlugin (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (sampleRate, blockSize);
    EXPECT_EQ (plugin->getLatencySamples(), 0); // no correction curve: no design, no latency

    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer (2, blockSize);
    auto processBlock = [&]
    {
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), input, blockSize);
        plugin->processBlock (buffer, midi);
        return std::pair{ buffer.getSample (0, 0), buffer.getSample (1, blockSize - 1) };
    };

    // +6 dB of EQ gain, so the processed signal differs from the dry one.
    plugin->getParameters()[eqGainIndex]->setValueNotifyingHost (0.75f);
    auto [first, last] = processBlock();
    EXPECT_NEAR (first, wet, 1.0e-5f);

    // The host's own bypass: the dry signal, delayed by the (zero) latency; its return crossfades
    // as the product's does: 960 samples of dry, then the 2400-sample ramp.
    auto* hostBypass = plugin->getBypassParameter();
    hostBypass->setValueNotifyingHost (1.0f);
    std::tie (first, last) = processBlock();
    EXPECT_EQ (first, input);
    EXPECT_EQ (last, input);
    hostBypass->setValueNotifyingHost (0.0f);
    std::tie (first, last) = processBlock();
    EXPECT_EQ (first, input);
    EXPECT_EQ (last, input);
    std::tie (first, last) = processBlock();
    EXPECT_NEAR (last, input + (wet - input) * 64.0f / 2400.0f, 1.0e-5f);
    for (int block = 0; block < 5; ++block)
        std::tie (first, last) = processBlock();
    EXPECT_NEAR (last, wet, 1.0e-5f);

    // The product's bypass set by the host reaches the working block: dry at once, and on return
    // 960 samples of dry, then the 2400-sample ramp to the processed signal.
    auto* productBypass = plugin->getParameters()[productBypassIndex];
    productBypass->setValueNotifyingHost (1.0f);
    std::tie (first, last) = processBlock();
    EXPECT_EQ (first, input);
    EXPECT_EQ (last, input);

    productBypass->setValueNotifyingHost (0.0f);
    std::tie (first, last) = processBlock(); // samples 0 .. 511 of the hold
    EXPECT_EQ (first, input);
    EXPECT_EQ (last, input);
    std::tie (first, last) = processBlock(); // samples 512 .. 1023: the ramp starts at 960
    EXPECT_EQ (first, input);
    EXPECT_NEAR (last, input + (wet - input) * 64.0f / 2400.0f, 1.0e-5f);
    for (int block = 0; block < 5; ++block)
        std::tie (first, last) = processBlock();
    EXPECT_NEAR (last, wet, 1.0e-5f);

    plugin->releaseResources();
}

TEST (Vst3Host, ReportsTheLatencyOfALinearPhaseDesignAndAlignsItsBypass)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int firLatency = linearPhase4096Latency;
    auto plugin = loadPlugin (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    // A host project that carries a flat correction curve in the EQ tree's state.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    ASSERT_TRUE (playLinearPhaseDesign (*plugin, curveBlob ("flat", { { 20.0f, 0.0f }, { 1000.0f, 0.0f }, { 20000.0f, 0.0f } }), sampleRate, buffer));

    // Where an impulse comes out, through the product or through the host's bypass.
    auto delayOfAnImpulse = [&]
    {
        constexpr int impulseAt = 100;
        constexpr int blocks = 6;
        int peakAt = -1;
        float peak = 0.0f;
        for (int block = 0; block < blocks; ++block)
        {
            buffer.clear();
            if (block == 0)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, impulseAt, 0.5f);
            plugin->processBlock (buffer, midi);
            for (int i = 0; i < blockSize; ++i)
                if (std::abs (buffer.getSample (1, i)) > peak)
                {
                    peak = std::abs (buffer.getSample (1, i));
                    peakAt = block * blockSize + i;
                }
        }
        return peakAt - impulseAt;
    };

    // A new FIR engine takes over from the previous one over a short crossfade of its own.
    auto processed = delayOfAnImpulse();
    for (int attempt = 0; attempt < 200 && processed != firLatency; ++attempt)
        processed = delayOfAnImpulse();
    EXPECT_EQ (processed, firLatency);

    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
    EXPECT_EQ (delayOfAnImpulse(), firLatency);

    plugin->releaseResources();
}

TEST (Vst3Host, TheHostsBypassAndAutomatedMixOfALinearPhaseDesignNeverStep)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int firLatency = linearPhase4096Latency;
    auto plugin = loadPlugin (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    auto* wetDry = parameterNamed (*plugin, "Post-DSP EQ Wet/Dry");
    ASSERT_NE (wetDry, nullptr);

    // A correction that differs from the dry at 1 kHz by a few dB.
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    ASSERT_TRUE (playLinearPhaseDesign (*plugin, curveBlob ("tilt", { { 20.0f, 4.0f }, { 200.0f, -3.0f }, { 1000.0f, -5.0f }, { 5000.0f, 2.0f }, { 20000.0f, -4.0f } }), sampleRate, buffer));

    // A 1 kHz sine; the host's bypass on for a second (switching on is immediate) and off again,
    // then the mix automated to dry and back to wet.
    constexpr float amplitude = 0.5f;
    const auto ownStep = 2.0f * (float) std::sin (juce::MathConstants<double>::pi * 1000.0 / sampleRate) * amplitude;
    constexpr int bypassOn = 20, bypassOff = 114, toDry = 130, toWet = 150, blocks = 175;
    float largestStep = 0.0f, previous = 0.0f;
    int index = 0;
    for (int block = 0; block < blocks; ++block)
    {
        if (block == bypassOn || block == bypassOff)
            plugin->getBypassParameter()->setValueNotifyingHost (block == bypassOn ? 1.0f : 0.0f);
        if (block == toDry || block == toWet)
            wetDry->setValueNotifyingHost (block == toDry ? 0.0f : 1.0f);
        for (int i = 0; i < blockSize; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * (index + i) / sampleRate));
        plugin->processBlock (buffer, midi);
        for (int i = 0; i < blockSize; ++i, ++index)
        {
            const auto sample = buffer.getSample (1, i);
            if (block >= bypassOff)
                largestStep = std::max (largestStep, std::abs (sample - previous));
            previous = sample;
        }
    }
    EXPECT_LE (largestStep, 2.0f * ownStep);
    plugin->releaseResources();
}

TEST (Vst3Host, OpensItsEditorAtTheDefaultSize)
{
    auto plugin = loadPlugin (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 960);
    EXPECT_EQ (editor->getHeight(), 780);

    plugin->editorBeingDeleted (editor.get());
    editor.reset();
}
