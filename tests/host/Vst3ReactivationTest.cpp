// A host that does what the VST3 interface asks when a plug-in says its latency changed: it
// deactivates and activates the plug-in again (between blocks, at the same rate and block size)
// and then reads the latency. It plays noise at real-time pace through the curve loading, a curve
// change, a design-setting change and a sample-rate change. After each the re-activations stop
// (at most one per change of the design's latency), the latency settles at the design's value,
// and within a second of the last re-activation the output is what an instance that had the same
// design in place all along gives.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/HostedPlugin.h"

#include <cstdint>
#include <functional>

namespace
{
constexpr int blockSize = 512;
constexpr float tolerance = 1.0e-4f;

/** Noise of a quarter of full scale, a fixed sequence per channel. */
float noise (int channel, juce::int64 index)
{
    auto h = (std::uint32_t) index * 2654435761u + (std::uint32_t) channel * 40503u + 12345u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return ((float) (h & 0xffffff) / (float) 0xffffff - 0.5f) * 0.5f;
}

/** Hears the plug-in's latency changes, as a host does. */
struct LatencyChanges : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override { reactivationDue = reactivationDue || details.latencyChanged; }
    bool reactivationDue = false;
};

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (double sampleRate)
{
    juce::String error;
    auto plugin = loadBuiltPlugin (sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

void setNamed (juce::AudioPluginInstance& plugin, const juce::String& name, float normalised)
{
    auto* parameter = parameterNamed (plugin, name);
    ASSERT_NE (parameter, nullptr) << name;
    parameter->setValueNotifyingHost (normalised);
}

/** The steady corrected output: an instance that renders faster than real time, so that each
    block waits for the design it asked for and puts it in force at once. Given a state, it has
    that state's design in force before any sound reaches it. One instance serves every change
    (hosting loads as few instances as the comparison needs). */
class SteadyReference
{
public:
    SteadyReference()
    {
        juce::String error;
        plugin = loadBuiltPlugin (48000.0, blockSize, error);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin != nullptr)
            plugin->setNonRealtime (true);
    }

    ~SteadyReference()
    {
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    /** Takes the state at the rate; true once its design's latency is told and its return from
        the change is over. */
    bool take (const juce::MemoryBlock& state, double sampleRate, int latency)
    {
        if (plugin == nullptr)
            return false;
        if (!juce::exactlyEqual (sampleRate, preparedRate))
        {
            plugin->releaseResources();
            plugin->prepareToPlay (sampleRate, blockSize);
            preparedRate = sampleRate;
        }
        plugin->setStateInformation (state.getData(), (int) state.getSize());

        const auto deadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
        do
            playSilence (1);
        while (plugin->getLatencySamples() != latency && juce::Time::getMillisecondCounterHiRes() < deadline);
        // Past the hold and the ramp that follow a latency change.
        playSilence ((int) sampleRate / blockSize);
        return plugin->getLatencySamples() == latency;
    }

    juce::AudioPluginInstance& get() { return *plugin; }

private:
    void playSilence (int blocks)
    {
        for (int b = 0; b < blocks; ++b)
        {
            silence.clear();
            plugin->processBlock (silence, midi);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    double preparedRate = 0.0;
    juce::AudioBuffer<float> silence{ 2, blockSize };
    juce::MidiBuffer midi;
};

/** Drives the plug-in as the host does, and a steady instance beside it with the same input. */
class ReactivatingHost
{
public:
    ReactivatingHost (juce::AudioPluginInstance& pluginToHost, double rate)
        : plugin (pluginToHost)
        , sampleRate (rate)
    {
        plugin.addListener (&changes);
        plugin.prepareToPlay (sampleRate, blockSize);
        restartPace();
    }

    ~ReactivatingHost() { plugin.removeListener (&changes); }

    /** What the host does when the user changes the project's rate. */
    void changeRate (double rate)
    {
        plugin.releaseResources();
        sampleRate = rate;
        plugin.prepareToPlay (sampleRate, blockSize);
        restartPace();
    }

    double getSampleRate() const noexcept { return sampleRate; }

    struct Outcome
    {
        int reactivations = 0;
        bool settled = false;
        double secondsFromLastReactivationToMatch = 0.0; // when there was one
    };

    /** Plays until the output has matched the steady instance's for half a second, a second and a
        half after the change and after the last re-activation, at the expected latency. */
    Outcome playUntilSteady (juce::AudioPluginInstance& steady, int latency)
    {
        Outcome outcome;
        const auto changeAt = position;
        juce::int64 lastReactivation = -1, matchingSince = -1;
        const auto rate = (juce::int64) sampleRate;
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
        while (juce::Time::getMillisecondCounterHiRes() < deadline)
        {
            waitForTheBlocksTime();
            if (std::exchange (changes.reactivationDue, false))
            {
                plugin.releaseResources();
                plugin.prepareToPlay (sampleRate, blockSize);
                ++outcome.reactivations;
                lastReactivation = position;
                matchingSince = -1;
            }

            const auto difference = playBlock (steady);
            if (difference > tolerance)
                matchingSince = -1;
            else if (matchingSince < 0)
                matchingSince = position - blockSize;

            const auto quietSince = std::max (changeAt, lastReactivation);
            if (matchingSince >= 0 && position - matchingSince >= rate / 2 && position - quietSince >= 3 * rate / 2
                && plugin.getLatencySamples() == latency && !changes.reactivationDue)
            {
                outcome.settled = true;
                break;
            }
        }
        if (lastReactivation >= 0 && matchingSince >= 0)
            outcome.secondsFromLastReactivationToMatch = (double) (matchingSince - lastReactivation) / sampleRate;
        return outcome;
    }

private:
    void restartPace()
    {
        paceStart = juce::Time::getMillisecondCounterHiRes();
        pacePosition = position;
    }

    // Real time: a block is played when its time has come; the message loop runs meanwhile, which
    // is where the plug-in tells its latency.
    void waitForTheBlocksTime()
    {
        const auto due = paceStart + 1000.0 * (double) (position - pacePosition) / sampleRate;
        do
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        while (juce::Time::getMillisecondCounterHiRes() < due);
    }

    /** The next block of noise through both; the largest difference of their outputs. */
    float playBlock (juce::AudioPluginInstance& steady)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                hosted.setSample (ch, i, noise (ch, position + i));
        reference.makeCopyOf (hosted);
        plugin.processBlock (hosted, midi);
        steady.processBlock (reference, midi);
        position += blockSize;

        float largest = 0.0f;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                largest = std::max (largest, std::abs (hosted.getSample (ch, i) - reference.getSample (ch, i)));
        return largest;
    }

    juce::AudioPluginInstance& plugin;
    double sampleRate;
    LatencyChanges changes;
    juce::AudioBuffer<float> hosted{ 2, blockSize }, reference{ 2, blockSize };
    juce::MidiBuffer midi;
    juce::int64 position = 0, pacePosition = 0;
    double paceStart = 0.0;
};

struct Step
{
    const char* name;
    std::function<void (juce::AudioPluginInstance&, ReactivatingHost&)> change;
    int latency;        // the design's once the change is in
    int reactivations;  // at most: the changes of the design's latency
};

struct Mode
{
    const char* name;
    std::function<void (juce::AudioPluginInstance&)> choose;
    std::vector<Step> steps;
};

std::ostream& operator<< (std::ostream& out, const Mode& mode) { return out << mode.name; }

void loadCurve (juce::AudioPluginInstance& plugin, const juce::String& blob)
{
    const auto project = hostStateWithCurve (plugin, blob);
    ASSERT_GT (project.getSize(), 0u);
    plugin.setStateInformation (project.getData(), (int) project.getSize());
}

const auto firstCurve = curveBlob ("tilt", { { 20.0f, 4.0f }, { 200.0f, -3.0f }, { 1000.0f, -5.0f }, { 5000.0f, 2.0f }, { 20000.0f, -4.0f } });
const auto secondCurve = curveBlob ("dip", { { 20.0f, 0.0f }, { 300.0f, -2.0f }, { 2000.0f, -7.0f }, { 8000.0f, 3.0f }, { 20000.0f, 0.0f } });

/** A change made by setting a parameter of the plug-in. */
std::function<void (juce::AudioPluginInstance&, ReactivatingHost&)> setting (const char* name, float normalised)
{
    return [name, normalised] (juce::AudioPluginInstance& plugin, ReactivatingHost&)
    { setNamed (plugin, name, normalised); };
}

std::vector<Mode> modes()
{
    const auto loadCurveStep = [] (const char* name, const juce::String& blob, int latency, int reactivations)
    { return Step{ name, [blob] (juce::AudioPluginInstance& plugin, ReactivatingHost&)
                   { loadCurve (plugin, blob); },
                   latency,
                   reactivations }; };
    const auto atRate = [] (double rate)
    { return [rate] (juce::AudioPluginInstance&, ReactivatingHost& host)
      { host.changeRate (rate); }; };
    const auto mode = [] (const char* name, const char* switchName, std::vector<Step> steps)
    { return Mode{ name, [switchName] (juce::AudioPluginInstance& plugin)
                   { setNamed (plugin, switchName, 1.0f); },
                   std::move (steps) }; };

    // A linear-phase FIR of 16384 taps is 8192 samples late, one of 8192 taps 4096, at any rate.
    // Oversampled sections: 4x at 48 kHz (35 samples late), 2x at 96 kHz (13).
    return { mode ("LinearPhaseFir",
                   "Post-DSP EQ FIR Linear Phase",
                   { loadCurveStep ("the curve loads", firstCurve, 8192, 1),
                     loadCurveStep ("another curve", secondCurve, 8192, 0),
                     { "a shorter FIR", setting ("Post-DSP EQ FIR Size", 0.25f), 4096, 1 },
                     { "96 kHz", atRate (96000.0), 4096, 0 } }),
             mode ("SectionsOversampled",
                   "Post-DSP EQ Use SOS Filters",
                   { loadCurveStep ("the curve loads", firstCurve, 35, 1),
                     loadCurveStep ("another curve", secondCurve, 35, 0),
                     { "the other band spacing", setting ("Post-DSP EQ SOS Frequency Spacing", 1.0f), 35, 0 },
                     { "96 kHz", atRate (96000.0), 13, 1 } }) };
}

class HostThatReactivates : public ::testing::TestWithParam<Mode>
{
};
} // namespace

INSTANTIATE_TEST_SUITE_P (Designs, HostThatReactivates, ::testing::ValuesIn (modes()), [] (const auto& info)
                          { return std::string (info.param.name); });

TEST_P (HostThatReactivates, ComesToRestAfterEveryChangeWithTheCorrectionInForce)
{
    const auto& mode = GetParam();
    auto plugin = loadPlugin (48000.0);
    ASSERT_NE (plugin, nullptr);
    mode.choose (*plugin);
    ReactivatingHost host (*plugin, 48000.0);
    SteadyReference steady;

    for (const auto& step : mode.steps)
    {
        SCOPED_TRACE (step.name);
        step.change (*plugin, host);
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        ASSERT_TRUE (steady.take (state, host.getSampleRate(), step.latency)) << "no steady output to compare with";

        const auto outcome = host.playUntilSteady (steady.get(), step.latency);
        ASSERT_TRUE (outcome.settled) << "re-activated " << outcome.reactivations << " times, latency " << plugin->getLatencySamples();
        EXPECT_LE (outcome.reactivations, step.reactivations);
        EXPECT_EQ (plugin->getLatencySamples(), step.latency);
        if (outcome.reactivations > 0)
            EXPECT_LE (outcome.secondsFromLastReactivationToMatch, 1.0);
    }
    plugin->releaseResources();
}
