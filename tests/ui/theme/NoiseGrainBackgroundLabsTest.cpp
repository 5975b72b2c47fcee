// The grey spectrum style fed from a sample ring: a 1 kHz tone leads in its band and keeps the
// timer at 100 ms, silence brings the targets to 0 and the timer back to 500 ms; without a ring
// the targets stay at 0.01. It takes at most 512 frames a tick, nothing while paused, allocates
// nothing on a tick, draws columns past the 64th with the last band, and reads the ring while the
// audio thread writes it.

#include "ui/theme/NoiseGrainBackgroundLabs.h"
#include "BackgroundTestSupport.h"
#include "analysis/SampleRing.h"
#include "support/AllocationCounter.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

using namespace BackgroundTest;

namespace
{
constexpr double spectrumTestRate = 44100.0;

/** Writes frames of a sine (amplitude 0 for silence) into the ring, keeping its phase. */
struct SpectrumToneWriter
{
    void write (SampleRing& ring, int frames, double hz, float amplitude)
    {
        for (int i = 0; i < frames; ++i)
        {
            const auto v = amplitude * (float) std::sin (phase);
            phase += juce::MathConstants<double>::twoPi * hz / spectrumTestRate;
            ring.write (v, v);
        }
    }
    double phase = 0.0;
};

/** A live style with a parent, so its ticks run as they do on screen. */
struct SpectrumUnderTest
{
    explicit SpectrumUnderTest (SampleRing* ring, int w = 640, int h = 200)
        : style (false)
    {
        style.stopTimer();
        style.sampleFeed = ring;
        parent.addAndMakeVisible (style);
        style.setSize (w, h);
    }

    void tick()
    {
        style.timerCallback();
        style.stopTimer();
    }

    juce::Image paint() { return WidgetTest::renderOwnPaint (style); }

    int leadingBand (int bands) const
    {
        const auto& t = style.bandTargets;
        return (int) (std::max_element (t.begin(), t.begin() + bands) - t.begin());
    }

    juce::Component parent;
    NoiseGrainBackgroundLabs style;
};

/** The band of `bands` log bands over 120 Hz..12 kHz that holds the frequency. */
int spectrumBandHolding (double hz, int bands)
{
    return (int) std::floor (std::log10 (hz / 120.0) / 2.0 * bands);
}
} // namespace

TEST (NoiseGrainBackgroundLabs, ToneLeadsItsBandAndSilenceSettlesTheSpectrum)
{
    SampleRing ring;
    SpectrumToneWriter tone;
    SpectrumUnderTest spectrum (&ring);
    const auto bands = 640 / 32 + 1;

    for (int i = 0; i < 12; ++i)
    {
        tone.write (ring, 512, 1000.0, 0.5f);
        spectrum.tick();
    }
    spectrum.paint();
    EXPECT_TRUE (spectrum.style.spectrumReady);
    EXPECT_EQ (spectrum.leadingBand (bands), spectrumBandHolding (1000.0, bands));
    EXPECT_NEAR (spectrum.style.bandTargets[(size_t) spectrum.leadingBand (bands)], 0.8f, 1.0e-5f);
    EXPECT_EQ (spectrum.style.timerIntervalMs, 100);

    for (int i = 0; i < 24; ++i)
    {
        tone.write (ring, 512, 1000.0, 0.0f);
        spectrum.tick();
    }
    spectrum.paint();
    EXPECT_TRUE (spectrum.style.spectrumReady);
    for (int b = 0; b < bands; ++b)
        EXPECT_EQ (spectrum.style.bandTargets[(size_t) b], 0.0f) << b;
    EXPECT_EQ (spectrum.style.timerIntervalMs, 500);
}

TEST (NoiseGrainBackgroundLabs, WithoutARingTheTargetsStayLowAndTheTimerSlowsAtOnce)
{
    SpectrumUnderTest spectrum (nullptr);
    spectrum.tick();
    EXPECT_EQ (spectrum.style.timerIntervalMs, 500);

    const auto first = spectrum.paint();
    for (int b = 0; b < 21; ++b)
        EXPECT_FLOAT_EQ (spectrum.style.bandTargets[(size_t) b], 0.01f) << b;
    EXPECT_FALSE (spectrum.style.spectrumReady);

    // The timer really runs at the slower rate once started by a tick.
    spectrum.style.timerCallback();
    EXPECT_EQ (spectrum.style.getTimerInterval(), 500);
    spectrum.style.stopTimer();
}

TEST (NoiseGrainBackgroundLabs, TakesAtMost512FramesATickAndNothingWhilePaused)
{
    SampleRing ring;
    SpectrumToneWriter tone;
    SpectrumUnderTest spectrum (&ring);
    tone.write (ring, 2000, 440.0, 0.3f);

    spectrum.tick();
    EXPECT_EQ (ring.available (NoiseGrainBackgroundLabs::readerKind), 2000 - 512);

    spectrum.style.pauseAnimation();
    spectrum.tick();
    EXPECT_EQ (ring.available (NoiseGrainBackgroundLabs::readerKind), 2000 - 512);

    spectrum.style.resumeAnimation();
    spectrum.tick();
    EXPECT_EQ (ring.available (NoiseGrainBackgroundLabs::readerKind), 2000 - 1024);
    pumpMessagesFor (5);
}

TEST (NoiseGrainBackgroundLabs, ATickWithAFullTransformAllocatesNothing)
{
    if (!ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations cannot be counted in this build";

    SampleRing ring;
    SpectrumToneWriter tone;
    SpectrumUnderTest spectrum (&ring);
    for (int i = 0; i < 4; ++i)
    {
        tone.write (ring, 512, 3000.0, 0.5f);
        spectrum.tick();
    }

    // Two ticks of 512 frames: the second completes a 1024-point transform.
    tone.write (ring, 1024, 3000.0, 0.5f);
    spectrum.style.startTimer (spectrum.style.timerIntervalMs);
    ScopedAllocationCounter counter;
    spectrum.style.timerCallback();
    spectrum.style.timerCallback();
    EXPECT_EQ (counter.count(), 0);
    spectrum.style.stopTimer();
}

TEST (NoiseGrainBackgroundLabs, ColumnsPastTheLastBandRepeatIt)
{
    // 70 columns, 64 bands: only the last band is up, so exactly columns 63..69 light (and their
    // mirrored cells in the lower half).
    constexpr int columns = 70, w = 32 * (columns - 1) + 4, h = 60;
    SpectrumUnderTest quiet (nullptr, w, h);
    SpectrumUnderTest lastBandUp (nullptr, w, h);
    lastBandUp.style.bandLevels[63] = 1.0f;
    const auto reference = quiet.paint();
    const auto lit = lastBandUp.paint();

    const auto columnDiffers = [&] (int position, bool upper)
    {
        // Two rows either side of the middle are left out: a stroke there bleeds across it.
        const auto y0 = upper ? 0 : h / 2 + 2;
        for (int y = y0; y < y0 + h / 2 - 2; ++y)
            for (int x = 32 * position; x < 32 * position + 28; ++x)
                if (reference.getPixelAt (x, y) != lit.getPixelAt (x, y))
                    return true;
        return false;
    };

    for (int i = 0; i < columns; ++i)
    {
        EXPECT_EQ (columnDiffers (i, true), i >= 63) << "upper column " << i;
        EXPECT_EQ (columnDiffers (columns - 1 - i, false), i >= 63) << "lower column for " << i;
    }
}

TEST (NoiseGrainBackgroundLabs, ReadsTheRingWhileTheAudioThreadWritesIt)
{
    SampleRing ring;
    std::atomic<bool> stop{ false };
    std::thread audioThread ([&]
                             {
                                 SpectrumToneWriter tone;
                                 while (!stop.load())
                                 {
                                     tone.write (ring, 64, 2000.0, 0.4f);
                                     std::this_thread::yield();
                                 } });

    SpectrumUnderTest spectrum (&ring, 320, 120);
    for (int i = 0; i < 200; ++i)
    {
        spectrum.tick();
        if (i % 4 == 0)
            spectrum.paint();
    }
    stop.store (true);
    audioThread.join();
    EXPECT_TRUE (spectrum.style.spectrumReady);
}
