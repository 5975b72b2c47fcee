#include <gtest/gtest.h>

#include "analysis/AudioQuietWatch.h"
#include "analysis/MeteringRing.h"
#include "analysis/VisualizationHub.h"
#include "analysis/WaveformRing.h"
#include "processor/OVELLimiterAudioProcessor.h"

#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

using OVELVisualization::MeteringProcessingThread;
using B = MeteringDisplayBlock;

namespace
{
// A metering thread that is configured but never started: the test runs its passes.
struct ManualMetering
{
    std::unique_ptr<MeteringRing> ring = std::make_unique<MeteringRing>();
    MeteringDisplayBlock block;
    std::unique_ptr<MeteringProcessingThread> thread = MeteringProcessingThread::create (6, block);

    explicit ManualMetering (double rate)
    {
        thread->setRing (ring.get());
        thread->configure (rate);
    }

    void pass (int frames, float input, float output, float gain = 1.0f)
    {
        for (int i = 0; i < frames; ++i)
            ring->write (input, -input, output, output, gain, gain);
        ASSERT_TRUE (thread->runPass());
    }
};

template <typename Condition>
bool waitFor (Condition&& condition, int limitSeconds = 5)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (limitSeconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return true;
}
} // namespace

TEST (VisualizationHub, SilenceGivesFloorLevelsAndNoReduction)
{
    ManualMetering m (48000.0);
    EXPECT_FALSE (m.thread->runPass()) << "an empty ring is no pass";
    EXPECT_FALSE (m.block.isReady());

    for (int p = 0; p < 8; ++p)
        m.pass (480, 0.0f, 0.0f);
    EXPECT_TRUE (m.block.isReady());
    for (int v = B::peakInputLeft; v <= B::rmsOutputRight; ++v)
        EXPECT_EQ (m.block.get (v), -100.0f) << v;
    EXPECT_EQ (m.block.get (B::reductionPeakLeft), 0.0f);
    EXPECT_EQ (m.block.get (B::reductionPeakRight), 0.0f);
    // The 1e-6 offset of the mean gain reads as a hair below 0 dB.
    EXPECT_NEAR (m.block.get (B::reductionAverageLeft), -0.0000087f, 0.000001f);
}

TEST (VisualizationHub, KnownLevelsPeaksAndRamps)
{
    // 1 kHz rate: a 300-sample window, filled by one pass.
    ManualMetering m (1000.0);
    EXPECT_EQ (MeteringProcessingThread::windowLengthFor (1000.0), 300);
    m.pass (300, 0.5f, 0.25f, 0.5f);
    // Peaks and peak reductions rise at once.
    EXPECT_NEAR (m.block.get (B::peakInputLeft), -6.0206f, 1e-3f);
    EXPECT_NEAR (m.block.get (B::peakInputRight), -6.0206f, 1e-3f);
    EXPECT_NEAR (m.block.get (B::peakOutputLeft), -12.0412f, 1e-3f);
    EXPECT_NEAR (m.block.get (B::reductionPeakLeft), 6.0206f, 1e-3f);
    // RMS ramps over six passes from -100 to -6.02.
    const auto firstRms = m.block.get (B::rmsInputLeft);
    EXPECT_NEAR (firstRms, -100.0f + (100.0f - 6.0206f) / 6.0f, 1e-3f);
    for (int p = 0; p < 5; ++p)
        m.pass (300, 0.5f, 0.25f, 0.5f);
    EXPECT_NEAR (m.block.get (B::rmsInputLeft), -6.0206f, 1e-3f);
    EXPECT_NEAR (m.block.get (B::rmsOutputRight), -12.0412f, 1e-3f);
    EXPECT_NEAR (m.block.get (B::reductionAverageLeft), 6.0206f, 1e-3f);

    // A lower peak falls over three passes.
    m.pass (300, 0.05f, 0.25f, 0.5f);
    const auto fallStep = (-26.0206f - -6.0206f) / 3.0f;
    EXPECT_NEAR (m.block.get (B::peakInputLeft), -6.0206f + fallStep, 1e-3f);
    m.pass (300, 0.05f, 0.25f, 0.5f);
    m.pass (300, 0.05f, 0.25f, 0.5f);
    EXPECT_NEAR (m.block.get (B::peakInputLeft), -26.0206f, 1e-3f);
}

TEST (VisualizationHub, GainEdgeCases)
{
    ManualMetering m (1000.0);
    m.pass (300, 0.5f, 0.5f, 0.0f); // gain 0: the largest reduction
    EXPECT_EQ (m.block.get (B::reductionPeakLeft), 100.0f);
    ManualMetering n (1000.0);
    n.pass (300, 0.5f, 0.5f, 2.0f); // above unity is no reduction
    EXPECT_EQ (n.block.get (B::reductionPeakLeft), 0.0f);
}

TEST (VisualizationHub, APassPeaksAtItsLoudestSampleAndDeepestReduction)
{
    struct Record
    {
        float inL, inR, outL, outR, gainL, gainR;
    };
    struct Case
    {
        const char* name;
        std::vector<Record> records;
        float peakInL, peakInR, peakOutL, peakOutR, reductionL, reductionR;
    };
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        { "the loudest sample, wherever it lies and whatever its sign",
          { { 0.1f, -0.2f, 0.0f, 0.3f, 0.9f, 1.0f }, { -0.5f, 0.05f, 0.25f, -0.6f, 0.25f, 0.8f }, { 0.2f, 0.1f, -0.125f, 0.1f, 0.5f, 0.5f } },
          -6.0206f, -13.9794f, -12.0412f, -4.4370f, 12.0412f, 6.0206f },
        { "a sample that is not a number counts as silence",
          { { nan, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f }, { 0.25f, nan, 0.0f, 0.0f, 1.0f, 1.0f } },
          -12.0412f, -6.0206f, -100.0f, -100.0f, 0.0f, 0.0f },
        { "a closed, negative or missing gain is the largest reduction",
          { { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.1f }, { 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f }, { 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, nan } },
          -6.0206f, -6.0206f, -6.0206f, -6.0206f, 100.0f, 100.0f },
        { "gains above unity reduce nothing", { { 0.5f, 0.5f, 0.5f, 0.5f, 4.0f, 1.5f } }, -6.0206f, -6.0206f, -6.0206f, -6.0206f, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ManualMetering m (1000.0);
        for (const auto& r : c.records)
            m.ring->write (r.inL, r.inR, r.outL, r.outR, r.gainL, r.gainR);
        ASSERT_TRUE (m.thread->runPass());
        // Peaks rise at once, so one pass shows them whole.
        EXPECT_NEAR (m.block.get (B::peakInputLeft), c.peakInL, 1e-3f);
        EXPECT_NEAR (m.block.get (B::peakInputRight), c.peakInR, 1e-3f);
        EXPECT_NEAR (m.block.get (B::peakOutputLeft), c.peakOutL, 1e-3f);
        EXPECT_NEAR (m.block.get (B::peakOutputRight), c.peakOutR, 1e-3f);
        EXPECT_NEAR (m.block.get (B::reductionPeakLeft), c.reductionL, 1e-3f);
        EXPECT_NEAR (m.block.get (B::reductionPeakRight), c.reductionR, 1e-3f);
    }
}

TEST (VisualizationHub, LaterPrepareHandsTheNewRateToTheMeteringThreads)
{
    auto ring = std::make_unique<MeteringRing>();
    auto wave = std::make_unique<WaveformRing>();
    VisualizationHub hub;
    hub.setRings (ring.get(), wave.get());
    EXPECT_FALSE (hub.isActive());
    EXPECT_FALSE (hub.pushPolarSample (0.1f, 0.1f));

    ASSERT_TRUE (hub.prepare (48000.0));
    EXPECT_TRUE (hub.isActive());
    ASSERT_TRUE (hub.prepare (96000.0));
    EXPECT_EQ (hub.getSampleRate(), 96000.0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ (hub.getMeteringThread (i)->getSampleRate(), 96000.0) << "the 300-ms window follows the new rate";

    // The threads run: the metering blocks get published from the ring at the new window length.
    for (int i = 0; i < 4800; ++i)
        ring->write (0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f);
    const auto& record = hub.getDisplayRecord();
    ASSERT_TRUE (waitFor ([&]
                          { return record.meteringB.isReady() && record.meteringC.isReady(); }));
    EXPECT_NEAR (record.meteringB.get (B::peakInputLeft), -6.0206f, 1e-3f);
    EXPECT_NEAR (record.meteringC.get (B::peakOutputRight), -6.0206f, 1e-3f);
    EXPECT_FALSE (record.meteringA.isReady());

    hub.stop();
    EXPECT_FALSE (hub.isActive());
    EXPECT_FALSE (record.meteringB.isReady());
    EXPECT_FALSE (hub.getMeteringThread (0)->isThreadRunning());
    EXPECT_FALSE (hub.getWaveformThread (1)->isThreadRunning());
}

TEST (VisualizationHub, ManualThreadRebuildsItsWindowForANewRate)
{
    ManualMetering m (48000.0);
    m.pass (10, 0.1f, 0.1f);
    EXPECT_EQ (m.thread->getWindowLength(), 14400);
    m.thread->setSampleRate (96000.0);
    m.pass (10, 0.1f, 0.1f);
    EXPECT_EQ (m.thread->getWindowLength(), 28800);
}

TEST (VisualizationHub, PolarFeedAndWaveformPasses)
{
    // The rings outlive the hub, as they do in the processor.
    auto ring = std::make_unique<MeteringRing>();
    auto wave = std::make_unique<WaveformRing>();
    VisualizationHub hub;
    hub.setRings (ring.get(), wave.get());
    ASSERT_TRUE (hub.prepare (48000.0));
    hub.stop(); // keep the threads out of the way; drive the reductions by hand below

    auto& polar = hub.getPolarThread();
    OVELVisualization::PolarFeed feed;
    VisualizationDisplayRecord record;
    polar.configure (&feed, &record, 48000.0);
    for (int i = 0; i < 1024; ++i)
    {
        const auto w = feed.writeIndex.load();
        feed.entries[(size_t) w] = { 0.5f, -0.25f, (std::uint64_t) i };
        feed.writeIndex = (w + 1) % OVELVisualization::PolarFeed::capacity;
    }
    for (int p = 0; p < 4; ++p)
        ASSERT_TRUE (polar.runPass());
    EXPECT_FALSE (polar.runPass());
    EXPECT_NEAR (record.polar.rmsLeft.load(), 0.5f, 1e-6f);
    EXPECT_NEAR (record.polar.rmsRight.load(), 0.25f, 1e-6f);
    EXPECT_NEAR (record.polar.meanRms.load(), 0.375f, 1e-6f);
    EXPECT_NEAR (record.polar.mid.load(), 0.125f, 1e-6f);
    EXPECT_NEAR (record.polar.peakLeft.load(), 0.5f, 1e-6f);

    OVELVisualization::WaveformProcessingThread waveform (3, record.waveform[0]);
    waveform.setRing (wave.get());
    EXPECT_FALSE (waveform.runPass());
    wave->write (0.5f, 0.5f, 0.1f, 0.1f, 0.5f, 0.5f, 0);
    wave->write (0.25f, 0.25f, 0.0f, 0.0f, 1.0f, 1.0f, 1);
    ASSERT_TRUE (waveform.runPass());
    EXPECT_NEAR (record.waveform[0].inputLevel[0].load(), -6.0206f, 1e-3f);
    EXPECT_NEAR (record.waveform[0].outputLevel[0].load(), -20.0f, 1e-3f);
    EXPECT_NEAR (record.waveform[0].gain[0].load(), 0.0f, 1e-6f);
    EXPECT_EQ (record.waveform[0].count.load(), 1);
    EXPECT_EQ (record.waveform[0].writePosition.load(), 1);
}

TEST (VisualizationHub, FullPolarFeedDropsThePair)
{
    // The rings outlive the hub, as they do in the processor.
    auto ring = std::make_unique<MeteringRing>();
    auto wave = std::make_unique<WaveformRing>();
    VisualizationHub hub;
    hub.setRings (ring.get(), wave.get());
    ASSERT_TRUE (hub.prepare (48000.0));
    // Hold the polar thread off so the feed fills up.
    hub.getPolarThread().active = false;
    hub.getPolarThread().stopThread (1000);
    int accepted = 0;
    for (int i = 0; i < OVELVisualization::PolarFeed::capacity + 10; ++i)
        accepted += hub.pushPolarSample (0.1f, 0.1f) ? 1 : 0;
    EXPECT_EQ (accepted, OVELVisualization::PolarFeed::capacity - 1);
}

TEST (VisualizationHub, ProcessorRenderReachesTheMeteringBlocks)
{
    // Offline render through the processor: its per-sample ring writes reach both metering
    // threads of its hub, which publish the signal's peak.
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    processor->prepareToPlay (48000.0, 480);
    juce::AudioBuffer<float> block (2, 480);
    juce::MidiBuffer midi;
    auto* hub = processor->visualizationHub.get();
    ASSERT_NE (hub, nullptr);
    ASSERT_TRUE (hub->isActive());

    const auto& record = hub->getDisplayRecord();
    const auto peakOf = [&] (const MeteringDisplayBlock& b)
    { return b.get (B::peakOutputLeft); };
    ASSERT_TRUE (waitFor ([&]
                          {
                              for (int ch = 0; ch < 2; ++ch)
                                  juce::FloatVectorOperations::fill (block.getWritePointer (ch), ch == 0 ? 0.5f : -0.5f, 480);
                              processor->processBlock (block, midi);
                              return record.meteringB.isReady() && record.meteringC.isReady()
                                  && std::abs (peakOf (record.meteringB) - -6.0206f) < 1e-3f
                                  && std::abs (peakOf (record.meteringC) - -6.0206f) < 1e-3f; }));
    processor->releaseResources();
}

TEST (VisualizationHub, AfterALongSilenceATransientAtTheStartOfALongBlockReachesTheBlocks)
{
    // A host block of 8192 frames (96 kHz, offline renders) whose only sound is a transient in its
    // first 100 frames, after a silence long enough for every hub thread to sleep and for the
    // writer to lap the rings: the threads that wake must read the block from its start.
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    constexpr int blockSize = 8192;
    processor->setRateAndBufferSizeDetails (48000.0, blockSize);
    processor->prepareToPlay (48000.0, blockSize);
    auto* hub = processor->visualizationHub.get();
    ASSERT_NE (hub, nullptr);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    block.clear();

    const auto asleep = [hub]
    {
        for (int i = 0; i < 2; ++i)
            if (hub->getMeteringThread (i)->rest.getSleepCount() < 1 || hub->getWaveformThread (i)->rest.getSleepCount() < 1)
                return false;
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (!asleep() && std::chrono::steady_clock::now() < deadline)
    {
        processor->processBlock (block, midi);
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    ASSERT_TRUE (asleep());
    for (int i = 0; i < 10; ++i) // more than the metering ring holds
        processor->processBlock (block, midi);

    // The waveform threads' levels published from here on.
    const auto& record = hub->getDisplayRecord();
    std::array<int, 2> firstEntry{};
    for (int i = 0; i < 2; ++i)
        firstEntry[(size_t) i] = record.waveform[(size_t) i].writePosition.load();
    const auto waveformPeak = [&] (int i)
    {
        const auto& w = record.waveform[(size_t) i];
        auto peak = MeteringDisplayBlock::levelFloor;
        for (auto e = firstEntry[(size_t) i]; e != w.writePosition.load(); e = (e + 1) % WaveformDisplayBlock::length)
            peak = std::max (peak, w.inputLevel[(size_t) e].load());
        return peak;
    };

    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (block.getWritePointer (ch) + 20, 0.5f, 60);
    processor->processBlock (block, midi);

    // Peaks rise at once and fall over three passes: the woken metering threads show it.
    auto seenB = MeteringDisplayBlock::levelFloor, seenC = MeteringDisplayBlock::levelFloor;
    ASSERT_TRUE (waitFor ([&]
                          {
        seenB = std::max (seenB, record.meteringB.get (B::peakInputLeft));
        seenC = std::max (seenC, record.meteringC.get (B::peakOutputRight));
        return seenB > -7.0f && seenC > -7.0f && waveformPeak (0) > -7.0f && waveformPeak (1) > -7.0f; }))
        << "metering " << seenB << ", " << seenC << "; waveform " << waveformPeak (0) << ", " << waveformPeak (1);
    processor->releaseResources();
}

TEST (VisualizationHub, WhileThePolarThreadSleepsItsFeedKeepsRoomForTheSoundThatWakesIt)
{
    // Asleep in silence, the polar thread reads nothing: silence pushed then must not fill its
    // feed, or the block of sound that wakes it would find no room and be lost.
    AudioQuietWatch watch;
    auto ring = std::make_unique<MeteringRing>();
    auto wave = std::make_unique<WaveformRing>();
    VisualizationHub hub;
    hub.setRings (ring.get(), wave.get());
    hub.setQuietWatch (&watch);
    ASSERT_TRUE (hub.prepare (48000.0));
    const auto& feed = hub.getPolarFeed();
    const auto& rest = hub.getPolarThread().rest;

    ASSERT_TRUE (waitFor ([&]
                          {
        for (int i = 0; i < 480; ++i)
            hub.pushPolarSample (0.0f, 0.0f);
        watch.noteBlock (0.0f, 0.0f);
        return rest.getSleepCount() >= 1; }));
    for (int i = 0; i < 3 * OVELVisualization::PolarFeed::capacity; ++i)
        hub.pushPolarSample (0.0f, 0.0f);
    EXPECT_EQ (feed.queued(), 0) << "silence is not queued for a sleeping reader";

    // A block of 8192 frames whose sound starts at frame 20: everything from there is queued.
    constexpr int blockSize = 8192, soundAt = 20;
    int queued = 0;
    for (int i = 0; i < blockSize; ++i)
    {
        const auto x = i >= soundAt && i < soundAt + 60 ? 0.5f : 0.0f;
        queued += hub.pushPolarSample (x, x) ? 1 : 0;
    }
    EXPECT_EQ (queued, blockSize - soundAt);
    EXPECT_EQ (feed.queued(), blockSize - soundAt);
    EXPECT_EQ (feed.entries[(size_t) feed.readIndex.load()].left, 0.5f) << "the first queued pair is the sound";

    // Woken, the thread reads it all.
    const auto passes = rest.getPassCount();
    watch.noteBlock (0.5f, 0.5f);
    EXPECT_TRUE (waitFor ([&]
                          { return feed.queued() == 0 && rest.getPassCount() > passes; }));
    hub.stop();
}

TEST (VisualizationHub, MeterValuesLeftByAHostThatStoppedStillFallWhenSilenceFlowsAgain)
{
    // A host that stops calling the processor leaves the metering values where the sound left
    // them. The metering threads must not sleep on those values: silence, when the host goes on,
    // wakes nobody, and the meters would keep showing the sound for good.
    AudioQuietWatch watch;
    auto ring = std::make_unique<MeteringRing>();
    auto wave = std::make_unique<WaveformRing>();
    VisualizationHub hub;
    hub.setRings (ring.get(), wave.get());
    hub.setQuietWatch (&watch);
    ASSERT_TRUE (hub.prepare (48000.0));
    const auto& block = hub.getDisplayRecord().meteringB;
    const auto feed = [&] (float level)
    {
        for (int i = 0; i < 480; ++i)
            ring->write (level, level, level, level, 1.0f, 1.0f);
        watch.noteBlock (level, level);
    };

    ASSERT_TRUE (waitFor ([&]
                          { feed (0.5f); return block.get (B::rmsInputLeft) > -10.0f; }));

    // No block for longer than the quiet time: the thread goes on looking.
    const auto& rest = hub.getMeteringThread (0)->rest;
    const auto passes = rest.getPassCount();
    constexpr auto passesInTheQuietTime = (int) QuietWorkerRest::quietMs / MeteringProcessingThread::idleSleepMs;
    ASSERT_TRUE (waitFor ([&]
                          { return rest.getPassCount() > passes + 3 * passesInTheQuietTime / 2; },
                          60))
        << "asleep on values that are not at the floor";
    EXPECT_GT (block.get (B::rmsInputLeft), -10.0f) << "nothing read, nothing changed";

    // Silence again: the values fall to the floor, and only then does the thread sleep.
    ASSERT_TRUE (waitFor ([&]
                          { feed (0.0f); return rest.getSleepCount() > 0; },
                          60));
    for (int v = 0; v < B::numValues; ++v)
        EXPECT_LE (block.get (v), B::initialValue (v)) << v;
    hub.stop();
}
