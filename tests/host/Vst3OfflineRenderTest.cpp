// A host that renders faster than real time right after loading a project: the correction must
// be in place from the first sample. In real time the first block never waits for the design.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/HostedPlugin.h"

#include <chrono>
#include <cmath>
#include <complex>
#include <thread>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int renderedBlocks = 40; // longer than the default 16384-tap minimum-phase design

// A correction that rises 12 dB from 100 Hz to 10 kHz, linear in log frequency, flat outside.
constexpr std::pair<float, float> tilt[] = { { 20.0f, -6.0f }, { 100.0f, -6.0f }, { 1000.0f, 0.0f }, { 10000.0f, 6.0f }, { 20000.0f, 6.0f } };

double tiltDbAt (double frequency)
{
    for (size_t i = 1; i < std::size (tilt); ++i)
        if (frequency <= tilt[i].first)
        {
            const auto [f0, g0] = tilt[i - 1];
            const auto [f1, g1] = tilt[i];
            return g0 + (g1 - g0) * std::log (frequency / f0) / std::log (f1 / f0);
        }
    return tilt[std::size (tilt) - 1].second;
}

double magnitudeDbAt (const std::vector<float>& h, double frequency)
{
    std::complex<double> sum;
    const double omega = 2.0 * juce::MathConstants<double>::pi * frequency / sampleRate;
    for (size_t n = 0; n < h.size(); ++n)
        sum += (double) h[n] * std::polar (1.0, -omega * (double) n);
    return 20.0 * std::log10 (std::abs (sum));
}

juce::MemoryBlock projectWithTheTilt (juce::AudioPluginInstance& plugin)
{
    const auto project = hostStateWithCurve (plugin, curveBlob ("tilt", { tilt[0], tilt[1], tilt[2], tilt[3], tilt[4] }));
    EXPECT_GT (project.getSize(), 0u);
    return project;
}

// The first design in a process pays for what it sets up once (under a sanitizer on a loaded
// machine that alone can outlast the wait of an offline block), which a host that has had the
// plug-in open before has paid: one instance renders in real time until its correction comes
// out, so that a later instance waits only for a design of its own. True when it came out.
bool designOnceInThisProcess()
{
    juce::String error;
    auto plugin = loadBuiltPlugin (sampleRate, blockSize, error);
    if (plugin == nullptr)
        return false;
    const auto project = projectWithTheTilt (*plugin);
    plugin->prepareToPlay (sampleRate, blockSize);
    plugin->setStateInformation (project.getData(), (int) project.getSize());

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    bool corrected = false;
    while (!corrected && std::chrono::steady_clock::now() < deadline)
    {
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        plugin->processBlock (buffer, midi);
        corrected = !juce::exactlyEqual (buffer.getSample (0, 0), 1.0f) || buffer.findMinMax (0, 1, blockSize - 1).getLength() > 0.0f;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    plugin->releaseResources();
    return corrected;
}

// Loads a project carrying the tilt, then renders an impulse at sample 0 at once, block after
// block as fast as the plug-in returns; the left channel's output.
std::vector<float> renderImpulseRightAfterLoading (bool nonRealtime)
{
    juce::String error;
    auto plugin = loadBuiltPlugin (sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << error;
    if (plugin == nullptr)
        return {};
    const auto project = projectWithTheTilt (*plugin);

    plugin->setNonRealtime (nonRealtime);
    plugin->prepareToPlay (sampleRate, blockSize);
    plugin->setStateInformation (project.getData(), (int) project.getSize());

    std::vector<float> output;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < renderedBlocks; ++block)
    {
        buffer.clear();
        if (block == 0)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, 0, 1.0f);
        plugin->processBlock (buffer, midi);
        output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
    }
    plugin->releaseResources();
    return output;
}
} // namespace

TEST (Vst3OfflineRender, TheFirstBlockRenderedOfflineCarriesTheCorrection)
{
    ASSERT_TRUE (designOnceInThisProcess()) << "in real time the correction comes out in the end";
    const auto response = renderImpulseRightAfterLoading (true);
    ASSERT_EQ (response.size(), (size_t) (renderedBlocks * blockSize));

    // The magnitude of what came out follows the curve (its level is the design's own).
    const double offset = magnitudeDbAt (response, 1000.0) - tiltDbAt (1000.0);
    for (double frequency : { 50.0, 100.0, 300.0, 3000.0, 10000.0, 15000.0 })
        EXPECT_NEAR (magnitudeDbAt (response, frequency) - offset, tiltDbAt (frequency), 0.5) << frequency << " Hz";
}

TEST (Vst3OfflineRender, TheFirstBlockInRealTimeDoesNotWaitForTheDesign)
{
    // The design is asked for by the first block and cannot be in place within it: that block
    // passes the impulse as it came, and the correction arrives blocks later.
    const auto response = renderImpulseRightAfterLoading (false);
    ASSERT_EQ (response.size(), (size_t) (renderedBlocks * blockSize));
    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (response[(size_t) i], i == 0 ? 1.0f : 0.0f) << i;
}
