// The EQ stage: mixing, gain and bypass with a design installed, the FIR and section paths as
// physics, deferred resets, and the design hand-off with an injected design function.

#include "EqStageFixture.h"

#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <vector>

namespace
{
using Payload = PostDSPEQProcessor::IRPayload;
using Task = PostDSPEQProcessor::IRComputeTask;

// Identity sections; section 0 scales by `gain` (a flat, memoryless section cascade).
std::shared_ptr<Payload> scalingSections (const Task& task, double gain, int latency = 0)
{
    auto p = std::make_shared<Payload>();
    p->kind = PostDSPEQProcessor::kindSos;
    p->generation = task.generation;
    p->latencySamples = latency;
    for (auto* c : { &p->leftNumerator, &p->leftDenominator, &p->rightNumerator, &p->rightDenominator })
        for (int k = 0; k < posteq::sosSectionCount; ++k)
            (*c)[(size_t) k] = 1.0;
    p->leftNumerator[0] = gain;
    p->rightNumerator[0] = gain;
    return p;
}

// A section with memory (a resonant peak) in every band, for tests that need filter history.
std::shared_ptr<Payload> resonantSections (const Task& task)
{
    auto p = scalingSections (task, 1.0);
    posteq::BandValues gains{};
    for (int k = 0; k < posteq::sosSectionCount; ++k)
        gains[(size_t) k] = k % 2 == 0 ? 6.0 : -4.0;
    posteq::designEarSections (gains, 48000.0, 0, p->leftNumerator, p->leftDenominator);
    posteq::designEarSections (gains, 48000.0, 0, p->rightNumerator, p->rightDenominator);
    return p;
}

juce::AudioBuffer<float> noiseBlock (int channels, int samples, int seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> b (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, random.nextFloat() - 0.5f);
    return b;
}

// Feeds an impulse at once and checks the output of both channels: the installed engines come
// with their response loaded, so there is no crossfade from an earlier engine to wait for.
bool impulseComesOutDelayedBy (PostDSPEQProcessor& stage, int delay, int blockSize = 512)
{
    juce::AudioBuffer<float> block (2, blockSize);
    std::vector<float> out[2];
    const int blocks = (delay + 10) / blockSize + 2;
    for (int b = 0; b < blocks; ++b)
    {
        block.clear();
        if (b == 0)
            for (int ch = 0; ch < 2; ++ch)
                block.setSample (ch, 10, 1.0f);
        stage.process (block);
        for (int ch = 0; ch < 2; ++ch)
            out[ch].insert (out[ch].end(), block.getReadPointer (ch), block.getReadPointer (ch) + blockSize);
    }
    for (const auto& channel : out)
        for (size_t i = 0; i < channel.size(); ++i)
            if (std::abs (channel[i] - (i == (size_t) (10 + delay) ? 1.0f : 0.0f)) >= 1e-4f)
                return false;
    return true;
}

struct StageWithSections : EqStage
{
    explicit StageWithSections (double gain)
    {
        host.set ("postdsp_sos_oversample", 0.0f);
        stage->setDesignFunction ([this, gain] (const Task& t)
                                  { stage->publishDesign (t, scalingSections (t, gain)); });
        storeCurve();
        EXPECT_TRUE (runUntilReady());
    }
};
} // namespace

TEST (PostDSPEQProcessor, WetDryAndGainWithADesignInstalled)
{
    StageWithSections s (0.5);
    const auto dry = noiseBlock (2, 512, 1);

    struct Case
    {
        float wetDry, gainDb;
        float expectedScale; // output = dry * scale
    };
    const Case cases[] = {
        { 0.0f, 0.0f, 1.0f },    // dry only, bit-exact
        { 100.0f, 0.0f, 0.5f },  // the filtered copy
        { 50.0f, 0.0f, 0.75f },  // the mean of dry and wet
        { 100.0f, 0.01f, 0.5f }, // below the gain threshold: no gain
        { 100.0f, 0.1f, 0.5f * std::pow (10.0f, 0.005f) },
    };
    for (const auto& c : cases)
    {
        s.manager.setParameterValue ("postdsp_wet_dry", c.wetDry);
        s.manager.setParameterValue ("postdsp_gain_db", c.gainDb);
        // A steady setting: the mix's and the gain's ramps are over.
        for (int i = 0; i < 6; ++i)
        {
            auto earlier = dry;
            s.stage->process (earlier);
        }
        auto block = dry;
        s.stage->process (block);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
            {
                if (juce::exactlyEqual (c.expectedScale, 1.0f))
                    ASSERT_EQ (block.getSample (ch, i), dry.getSample (ch, i)) << c.wetDry;
                else
                    ASSERT_NEAR (block.getSample (ch, i), dry.getSample (ch, i) * c.expectedScale, 1e-6f)
                        << c.wetDry << " " << c.gainDb;
            }
    }
}

TEST (PostDSPEQProcessor, TheMixAndTheGainRampLinearlyOverFiftyMilliseconds)
{
    // A steady input of 1 and a memoryless design of gain 0.5: with the EQ gain at 0 dB each
    // output sample tells the mix m (out = 1 - 0.5 m), with the mix wet the linear gain g
    // (out = 0.5 g). At 48 kHz a ramp lasts 2400 samples.
    StageWithSections s (0.5);
    juce::AudioBuffer<float> block (2, 512);
    std::vector<float> outputs;
    const auto run = [&] (int blocks)
    {
        outputs.clear();
        for (int b = 0; b < blocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                juce::FloatVectorOperations::fill (block.getWritePointer (ch), 1.0f, 512);
            s.stage->process (block);
            for (int i = 0; i < 512; ++i)
            {
                ASSERT_EQ (block.getSample (0, i), block.getSample (1, i));
                outputs.push_back (block.getSample (0, i));
            }
        }
    };
    // A straight line of what the samples tell, from start, moving by perSample from the first on.
    const auto expectLine = [&] (const std::function<float (float)>& told, int from, float start, float perSample, int length)
    {
        for (int k = 0; k < length; ++k)
            ASSERT_NEAR (told (outputs[(size_t) (from + k)]), start + perSample * (float) (k + 1), 1.0e-5f) << "ramp sample " << k;
    };
    const auto mixOf = [] (float out) { return (1.0f - out) / 0.5f; };
    const auto gainOf = [] (float out) { return out / 0.5f; };
    constexpr float fullRamp = 1.0f / 2400.0f;

    run (1);
    EXPECT_EQ (mixOf (outputs.back()), 1.0f);

    s.host.set ("postdsp_wet_dry", 0.0f);
    run (6);
    expectLine (mixOf, 0, 1.0f, -fullRamp, 2400);
    for (size_t k = 2399; k < outputs.size(); ++k)
        ASSERT_EQ (mixOf (outputs[k]), 0.0f) << "dry only, exactly, once the ramp is over";

    // A new value during a ramp ramps from where the mix is.
    s.host.set ("postdsp_wet_dry", 100.0f);
    run (1);
    s.host.set ("postdsp_wet_dry", 50.0f);
    run (6);
    const auto reached = 512.0f / 2400.0f;
    expectLine (mixOf, 0, reached, (0.5f - reached) / 2400.0f, 2400);
    EXPECT_EQ (mixOf (outputs.back()), 0.5f);
    s.host.set ("postdsp_wet_dry", 100.0f);
    run (6);

    // The gain ramps in linear terms from where it is, and ends exactly on its value.
    const auto plusSix = std::pow (10.0f, 6.0f / 20.0f);
    s.host.set ("postdsp_gain_db", 6.0f);
    run (1);
    expectLine (gainOf, 0, 1.0f, (plusSix - 1.0f) / 2400.0f, 512);
    s.host.set ("postdsp_gain_db", 0.0f);
    run (6);
    const auto gainReached = 1.0f + (plusSix - 1.0f) * reached;
    expectLine (gainOf, 0, gainReached, (1.0f - gainReached) / 2400.0f, 2400);
    EXPECT_EQ (outputs.back(), 0.5f);
}

TEST (PostDSPEQProcessor, MonoBlockFeedsBothSectionCascadesAndKeepsTheLeftResult)
{
    EqStage s;
    s.host.set ("postdsp_sos_oversample", 0.0f);
    s.stage->setDesignFunction ([&s] (const Task& t)
                                {
                                    auto p = scalingSections (t, 0.5);
                                    p->rightNumerator[0] = 4.0; // a different right ear shows which result is kept
                                    s.stage->publishDesign (t, p); });
    s.storeCurve();
    ASSERT_TRUE (s.runUntilReady());
    auto mono = noiseBlock (1, 300, 2);
    const auto dry = mono;
    s.stage->process (mono);
    for (int i = 0; i < 300; ++i)
        ASSERT_FLOAT_EQ (mono.getSample (0, i), 0.5f * dry.getSample (0, i));
}

TEST (PostDSPEQProcessor, ResetFromAnotherThreadTakesEffectAtTheNextBlock)
{
    EqStage s;
    s.host.set ("postdsp_sos_oversample", 0.0f);
    s.stage->setDesignFunction ([&s] (const Task& t)
                                { s.stage->publishDesign (t, resonantSections (t)); });
    s.storeCurve();
    ASSERT_TRUE (s.runUntilReady());

    const auto input = noiseBlock (2, 512, 3);
    s.stage->reset();
    auto first = input;
    s.stage->process (first); // from zero history
    auto carried = input;
    s.stage->process (carried); // history carried over: differs
    std::thread ([&s]
                 { s.stage->reset(); })
        .join();
    auto afterReset = input;
    s.stage->process (afterReset);

    bool differs = false;
    for (int i = 0; i < 512; ++i)
    {
        ASSERT_EQ (afterReset.getSample (0, i), first.getSample (0, i));
        differs = differs || !juce::exactlyEqual (carried.getSample (0, i), first.getSample (0, i));
    }
    EXPECT_TRUE (differs);
}

TEST (PostDSPEQProcessor, LinearPhaseFirOfAFlatCurveDelaysByHalfItsLength)
{
    EqStage s (48000.0, 512);
    s.host.set ("postdsp_fir_size", 0.0f); // 4096 taps
    s.host.set ("postdsp_fir_linear_phase", 1.0f);
    s.storeCurve();
    ASSERT_TRUE (s.runUntilReady());
    EXPECT_EQ (s.stage->getLatencySamples(), 2048);
    EXPECT_FALSE (s.stage->isSosActive());

    // From the first block after installation an impulse comes out 2048 samples later and nothing
    // else comes out: the audio matches the latency the host is told at once.
    EXPECT_TRUE (impulseComesOutDelayedBy (*s.stage, 2048));

    std::vector<float> left, right;
    float rate = 0.0f;
    ASSERT_TRUE (s.stage->getImpulseResponses (left, right, rate));
    EXPECT_EQ (left.size(), 4096u);
    EXPECT_EQ (rate, 48000.0f);
    std::vector<float> f, l, r;
    ASSERT_TRUE (s.stage->getFilterResponse (f, l, r));
    EXPECT_EQ (f.size(), 2049u);

    // Switching to minimum phase: the next design takes over at once, with no delay.
    s.host.set ("postdsp_fir_linear_phase", 0.0f);
    ASSERT_TRUE (s.runUntilReady());
    EXPECT_EQ (s.stage->getLatencySamples(), 0);
    EXPECT_TRUE (impulseComesOutDelayedBy (*s.stage, 0));

    s.host.set ("postdsp_fir_linear_phase", 1.0f);
    ASSERT_TRUE (s.runUntilReady());
    s.host.set ("postdsp_enabled", 0.0f);
    EXPECT_EQ (s.stage->getLatencySamples(), 2048) << "the switch keeps the host's compensation";
}

TEST (PostDSPEQProcessor, SectionDesignReportsItsOversamplingLatency)
{
    EqStage s (44100.0, 256);
    s.host.set ("postdsp_use_sos_filters", 1.0f);
    s.host.set ("postdsp_sos_oversample", 1.0f);
    s.storeCurve (6.0f);
    ASSERT_TRUE (s.runUntilReady());
    EXPECT_TRUE (s.stage->isSosActive());
    EXPECT_EQ (s.stage->getLatencySamples(), 35);
    std::vector<float> left, right, f, l, r;
    float rate = 0.0f;
    EXPECT_FALSE (s.stage->getImpulseResponses (left, right, rate));
    ASSERT_TRUE (s.stage->getFilterResponse (f, l, r));
    EXPECT_EQ (f.size(), 2048u);
}

TEST (PostDSPEQProcessor, SectionOutputThatIsNotFiniteNeverLeavesTheStage)
{
    // Coefficients no stored curve should give, but a blob from elsewhere might: an overflowing
    // gain, a NaN, and an unstable pole that takes a while to blow up.
    struct Case
    {
        const char* name;
        void (*spoil) (Payload&);
    };
    const Case cases[] = {
        { "overflow", [] (Payload& p)
          { p.leftNumerator[0] = p.rightNumerator[0] = 1e300; } },
        { "nan", [] (Payload& p)
          { p.rightDenominator[40] = std::numeric_limits<double>::quiet_NaN(); } },
        { "unstable", [] (Payload& p)
          { p.leftDenominator[31] = p.rightDenominator[31] = -2.5; } },
    };
    for (const auto& c : cases)
    {
        EqStage s;
        s.host.set ("postdsp_sos_oversample", 0.0f);
        std::atomic<bool> spoiled{ true };
        s.stage->setDesignFunction ([&s, &c, &spoiled] (const Task& t)
                                    {
                                        auto p = scalingSections (t, 0.5);
                                        if (spoiled.load())
                                            c.spoil (*p);
                                        s.stage->publishDesign (t, p); });
        s.storeCurve();
        ASSERT_TRUE (s.runUntilReady()) << c.name;
        for (int b = 0; b < 20; ++b)
        {
            const auto dry = noiseBlock (2, 512, b);
            auto block = dry;
            s.stage->process (block);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    ASSERT_TRUE (std::isfinite (block.getSample (ch, i))) << c.name << " block " << b;
        }
        EXPECT_GT (s.stage->getNonFiniteSectionBlocks(), 0) << c.name;

        // A sound design afterwards filters again from zero history.
        spoiled = false;
        s.host.set ("postdsp_fir_size", 1.0f);
        ASSERT_TRUE (s.runUntilReady()) << c.name;
        EXPECT_EQ (s.stage->getNonFiniteSectionBlocks(), 0) << c.name;
        const auto dry = noiseBlock (2, 512, 99);
        auto block = dry;
        s.stage->process (block);
        for (int i = 0; i < 512; ++i)
            ASSERT_FLOAT_EQ (block.getSample (1, i), 0.5f * dry.getSample (1, i)) << c.name;
    }
}

TEST (PostDSPEQProcessor, NonFiniteHostInputIsNotTakenForABrokenSectionDesign)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float bad : { nan, inf, -inf })
    {
        EqStage s;
        s.host.set ("postdsp_sos_oversample", 0.0f);
        s.stage->setDesignFunction ([&s] (const Task& t)
                                    { s.stage->publishDesign (t, scalingSections (t, 0.5)); });
        s.storeCurve();
        ASSERT_TRUE (s.runUntilReady());

        auto spoiled = noiseBlock (2, 512, 1);
        spoiled.setSample (0, 100, bad);
        s.stage->process (spoiled);
        EXPECT_EQ (s.stage->getNonFiniteSectionBlocks(), 0) << bad;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                if (ch != 0 || i != 100)
                    ASSERT_TRUE (std::isfinite (spoiled.getSample (ch, i))) << bad;

        // The next block is filtered as before.
        const auto dry = noiseBlock (2, 512, 2);
        auto block = dry;
        s.stage->process (block);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_FLOAT_EQ (block.getSample (ch, i), 0.5f * dry.getSample (ch, i)) << bad;
        EXPECT_EQ (s.stage->getNonFiniteSectionBlocks(), 0) << bad;
    }
}

TEST (PostDSPEQProcessor, NonFiniteEngineOutputSilencesThatChunkOnly)
{
    SharedConvolutionLoader loader;
    ConvolutionHolder holder (loader);
    holder.prepare (48000.0, 256);
    juce::AudioBuffer<float> unitImpulse (1, 1);
    unitImpulse.setSample (0, 0, 1.0f);
    holder.setEngine (loader.makeEngine (48000.0, 256, &unitImpulse));
    std::vector<float> samples (1000, 0.25f);
    samples[300] = std::numeric_limits<float>::quiet_NaN();
    holder.processChannel (samples.data(), (int) samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
    {
        if (i >= 256 && i < 512)
            ASSERT_EQ (samples[i], 0.0f) << i;
        else
            ASSERT_TRUE (std::isfinite (samples[i])) << i;
    }
    EXPECT_NE (samples[700], 0.0f); // the reset engine passes audio again
}

//==============================================================================
namespace
{
// A design function that records the generations it sees and can hold the first job.
struct GatedDesigns
{
    explicit GatedDesigns (EqStage& s)
        : stage (s)
    {
        s.host.set ("postdsp_sos_oversample", 0.0f);
        s.stage->setDesignFunction ([this] (const Task& t)
                                    {
                                        {
                                            const std::lock_guard lock (mutex);
                                            seen.push_back (t.generation);
                                        }
                                        if (holdFirst.exchange (false))
                                        {
                                            started.set_value();
                                            release.get_future().wait();
                                        }
                                        const bool published = stage.stage->publishDesign (t, scalingSections (t, 0.5, latency));
                                        const std::lock_guard lock (mutex);
                                        publishedResults.push_back (published); });
    }

    // The stage (and so its worker, which may be inside the design function) goes first.
    ~GatedDesigns() { stage.stage.reset(); }

    void process (int blocks = 1)
    {
        juce::AudioBuffer<float> b (2, 512);
        for (int i = 0; i < blocks; ++i)
        {
            b.clear();
            stage.stage->process (b);
        }
    }

    EqStage& stage;
    std::mutex mutex;
    std::vector<juce::int64> seen;
    std::vector<bool> publishedResults;
    std::atomic<bool> holdFirst{ true };
    std::promise<void> started, release;
    int latency = 0;
};
} // namespace

TEST (PostDSPEQHandOff, OnlyTheNewestRequestRunsAndAStaleDesignIsDropped)
{
    EqStage s;
    GatedDesigns designs (s);
    s.storeCurve();
    designs.process(); // request 1 starts and is held
    designs.started.get_future().wait();

    s.host.set ("postdsp_fir_size", 1.0f);
    designs.process(); // request 2 queued
    s.host.set ("postdsp_fir_size", 3.0f);
    designs.process(); // request 3 replaces it
    const auto newest = s.stage->getCurrentGeneration();
    designs.release.set_value();

    ASSERT_TRUE (s.runUntilReady());
    const std::lock_guard lock (designs.mutex);
    ASSERT_EQ (designs.seen.size(), 2u);
    EXPECT_EQ (designs.seen[1], newest);
    ASSERT_EQ (designs.publishedResults.size(), 2u);
    EXPECT_FALSE (designs.publishedResults[0]); // went stale while it ran
    EXPECT_TRUE (designs.publishedResults[1]);
}

TEST (PostDSPEQHandOff, ClearingDuringADesignInstallsNothing)
{
    EqStage s;
    GatedDesigns designs (s);
    s.storeCurve();
    designs.process();
    designs.started.get_future().wait();
    s.stage->clearCorrectionCurve();
    EXPECT_FALSE (s.host.tree.state.hasProperty ("postdsp_curve_blob"));
    designs.release.set_value();

    for (int i = 0; i < 50; ++i)
    {
        designs.process();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    EXPECT_FALSE (s.stage->isDesignReady());
    EXPECT_FALSE (s.stage->hasCurve());
    const std::lock_guard lock (designs.mutex);
    ASSERT_EQ (designs.publishedResults.size(), 1u);
    EXPECT_FALSE (designs.publishedResults[0]);
}

TEST (PostDSPEQHandOff, CallbacksFireOnTheFirstInstallOnly)
{
    EqStage s;
    GatedDesigns designs (s);
    designs.holdFirst = false;
    designs.latency = 35;
    std::atomic<int> latencyCalls{ 0 }, responseCalls{ 0 };
    s.stage->setLatencyChangedCallback ([&]
                                        { ++latencyCalls; });
    s.stage->setResponseUpdatedCallback ([&]
                                         { ++responseCalls; });

    s.storeCurve();
    ASSERT_TRUE (s.runUntilReady());
    EXPECT_EQ (latencyCalls.load(), 1);
    EXPECT_EQ (s.stage->getLatencySamples(), 35);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_GE (responseCalls.load(), 1);

    // A redesign with the same latency while a design is ready: no latency call.
    responseCalls = 0;
    s.host.set ("postdsp_fir_size", 4.0f);
    designs.process();
    for (int i = 0; i < 200 && s.stage->isDesignReady() == false; ++i)
    {
        designs.process();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    ASSERT_TRUE (s.stage->isDesignReady());
    EXPECT_EQ (latencyCalls.load(), 2); // the request cleared designReady, so this is a first install again

    const int before = latencyCalls.load();
    // Publish a second design of the same generation without a new request: ready stays set.
    auto payload = scalingSections (Task{ .generation = s.stage->getCurrentGeneration() }, 0.5, 35);
    EXPECT_TRUE (s.stage->publishDesign (Task{ .generation = s.stage->getCurrentGeneration() }, payload));
    designs.process();
    EXPECT_EQ (latencyCalls.load(), before);
}

TEST (PostDSPEQHandOff, ABlockRenderedOfflineWaitsForItsDesignAndARealTimeOneNever)
{
    using namespace std::chrono_literals;
    struct Case
    {
        const char* name;
        std::chrono::milliseconds designWait;
        bool designPublishes, designOutlastsTheWait;
        bool firstBlockFiltered;
        bool enabled = true;
    };
    const Case cases[] = {
        { "real time", 0ms, true, false, false },
        { "offline", PostDSPEQProcessor::offlineDesignWait, true, false, true },
        { "offline, the design fails", PostDSPEQProcessor::offlineDesignWait, false, false, false },
        { "offline, the design outlasts the wait", 50ms, true, true, false },
        // Switched off, the render waits all the same, so that its latency cannot change partway
        // (whether the stage's output is heard is the processor's crossfade).
        { "offline, the stage off", PostDSPEQProcessor::offlineDesignWait, true, false, true, false },
    };
    for (const auto& c : cases)
    {
        EqStage s;
        s.host.set ("postdsp_sos_oversample", 0.0f);
        s.host.set ("postdsp_enabled", c.enabled ? 1.0f : 0.0f);
        std::promise<void> release;
        auto released = release.get_future().share();
        s.stage->setDesignFunction ([stage = s.stage.get(), &c, released] (const Task& t)
                                    {
                                        // Slower than a block, as a real design is.
                                        if (c.designOutlastsTheWait)
                                            released.wait();
                                        else
                                            std::this_thread::sleep_for (100ms);
                                        if (c.designPublishes)
                                            stage->publishDesign (t, scalingSections (t, 0.5)); });
        s.storeCurve();

        const auto dry = noiseBlock (2, 512, 4);
        auto block = dry;
        s.stage->process (block, c.designWait);
        EXPECT_EQ (s.stage->isDesignReady(), c.firstBlockFiltered) << c.name;
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (block.getSample (0, i), dry.getSample (0, i) * (c.firstBlockFiltered ? 0.5f : 1.0f)) << c.name;

        release.set_value();
        s.stage.reset(); // joins the worker while the promise is still alive
    }
}

TEST (PostDSPEQHandOff, DesignSettingWithoutACurveRequestsNothing)
{
    EqStage s;
    GatedDesigns designs (s);
    s.host.set ("postdsp_fir_size", 0.0f);
    designs.process (5);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    const std::lock_guard lock (designs.mutex);
    EXPECT_TRUE (designs.seen.empty());
}

//==============================================================================
namespace
{
/** Runs blocks (the worker running meanwhile) until the condition holds; false after 60 s. */
template <typename Condition>
bool processUntil (EqStage& s, Condition&& condition)
{
    juce::AudioBuffer<float> silence (2, s.blockSize);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        silence.clear();
        s.stage->process (silence);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}
} // namespace

TEST (PostDSPEQProcessor, TheConvolutionLoaderThreadRunsOnlyWhileAFirDesignFilters)
{
    // The loader's thread wakes every 10 ms while it lives.
    EqStage s;
    const auto& loader = s.stage->getConvolutionLoader();
    juce::AudioBuffer<float> block (2, 512);
    for (int i = 0; i < 5; ++i)
    {
        block.clear();
        s.stage->process (block);
    }
    EXPECT_FALSE (loader.isLoaderRunning()) << "prepared, no curve";

    s.host.set ("postdsp_fir_size", 0.0f);
    s.storeCurve (3.0f);
    ASSERT_TRUE (s.runUntilReady());
    EXPECT_TRUE (loader.isLoaderRunning()) << "a FIR filters";
    EXPECT_EQ (loader.getEngineCount(), 2);

    s.host.set ("postdsp_use_sos_filters", 1.0f);
    ASSERT_TRUE (processUntil (s, [&]
                               { return s.stage->isSosActive() && !loader.isLoaderRunning(); }))
        << "sections need no engine";
    EXPECT_EQ (loader.getEngineCount(), 0);

    s.host.set ("postdsp_use_sos_filters", 0.0f);
    ASSERT_TRUE (processUntil (s, [&]
                               { return !s.stage->isSosActive() && s.stage->isDesignReady(); }));
    EXPECT_TRUE (loader.isLoaderRunning());
    block.clear();
    block.setSample (0, 10, 1.0f);
    s.stage->process (block);
    EXPECT_NE (block.getSample (0, 11), 0.0f) << "the new FIR filters the tilt";

    s.stage->clearCorrectionCurve();
    ASSERT_TRUE (processUntil (s, [&]
                               { return !loader.isLoaderRunning(); }))
        << "no curve, no engine";
    EXPECT_EQ (loader.getEngineCount(), 0);

    s.stage->prepare (48000.0, 256);
    EXPECT_FALSE (loader.isLoaderRunning());
}

TEST (PostDSPEQHandOff, AnIdleWorkerSleepsUntilWorkComes)
{
    EqStage s;
    GatedDesigns designs (s);
    designs.holdFirst = false;
    designs.process (3);
    // It makes a pass when it starts and for any wake the first blocks asked for; then it sleeps.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (!s.stage->isWorkerAsleep() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    ASSERT_TRUE (s.stage->isWorkerAsleep());
    const auto passes = s.stage->getWorkerPassCount();
    const auto wakes = s.stage->getWorkerWakeCount();
    designs.process (20);
    EXPECT_EQ (s.stage->getWorkerWakeCount(), wakes) << "blocks without work wake nothing";
    EXPECT_TRUE (s.stage->isWorkerAsleep());
    EXPECT_EQ (s.stage->getWorkerPassCount(), passes) << "no pass without a wake";

    s.storeCurve();
    ASSERT_TRUE (s.runUntilReady());
    EXPECT_GT (s.stage->getWorkerPassCount(), passes);
}

TEST (PostDSPEQHandOff, TheSameCurveAgainAsksForNoDesign)
{
    // A host restoring its project, or an undo that leaves the curve as it was, stores the points
    // in force again: the design in force is theirs already. Only other points ask for a design.
    EqStage s;
    GatedDesigns designs (s);
    designs.holdFirst = false;
    s.storeCurve (3.0f, "tilt");
    ASSERT_TRUE (s.runUntilReady());
    const auto generation = s.stage->getCurrentGeneration();

    s.storeCurve (3.0f, "tilt, renamed");
    designs.process (5);
    EXPECT_EQ (s.stage->getCurrentGeneration(), generation);
    EXPECT_TRUE (s.stage->isDesignReady());
    EXPECT_EQ (s.stage->getCurveName(), "tilt, renamed");

    s.storeCurve (-3.0f, "another tilt");
    ASSERT_TRUE (s.runUntilReady());
    EXPECT_NE (s.stage->getCurrentGeneration(), generation);
    const std::lock_guard lock (designs.mutex);
    EXPECT_EQ (designs.seen.size(), 2u);
}
