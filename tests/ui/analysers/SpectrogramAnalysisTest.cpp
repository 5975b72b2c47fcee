// The spectrogram's analysis measured against a plain DFT written here: frame timing and content,
// channel derivation, absolute levels of sines on bin centres, the return to the floor in silence,
// and the two mended faults (the half-rate bin's scaling and bins stuck on the -100 dB floor).

#include "ui/analysers/SpectrogramAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace
{
constexpr double spectrogramTestPi = 3.14159265358979323846;

// Magnitude of bin k of a real frame, by the definition of the DFT.
double spectrogramReferenceBin (const std::vector<double>& frame, int k)
{
    // Starts at zero, as std::complex value-initialises. Each call costs one pass over the frame,
    // so the reference evaluates just the two bins it needs, not a whole spectrum.
    std::complex<double> sum;
    const auto n = (int) frame.size();
    for (int i = 0; i < n; ++i)
        sum += frame[(size_t) i] * std::polar (1.0, -2.0 * spectrogramTestPi * (double) k * (double) i / (double) n);
    return std::abs (sum);
}

// The display level a frame gives in one step from the floor: the magnitude spectrum (windowed,
// gain G, one-sided scaling) read at the display frequency, then the rise from -100 dB.
struct SpectrogramReference
{
    int size;
    double rate;

    std::vector<double> window() const
    {
        std::vector<double> w ((size_t) size);
        double sum = 0;
        // This is the symmetric Hann window, with size - 1 in the divisor, so both end points are
        // 0. Its plain sum is (size - 1) / 2.
        for (int k = 0; k < size; ++k)
            sum += (w[(size_t) k] = 0.5 - 0.5 * std::cos (2.0 * spectrogramTestPi * k / (size - 1)));
        double energy = 0;
        for (auto& v : w)
        {
            // Scaling by size / sum gives the weights a mean of 1, so windowing leaves the peak of
            // a sine on a bin centre unchanged. The energy has to be summed after this scaling,
            // because the gain is defined on the scaled weights.
            v *= size / sum;
            energy += v * v;
        }
        // For this window the energy is 1.5 * size² / (size - 1), so the gain reduces to (size -
        // 1) / 2400: 1023 / 2400 = 0.42625 at 1024 points. This is a side effect of a const
        // method, which is why the member is mutable.
        gain = ((double) size * size / 1024.0) / (1.5625 * energy);
        return w;
    }

    double magnitudeAt (const std::vector<double>& samples, double frequency) const
    {
        // This call has to come before the loop below, because it also sets the gain that the loop
        // multiplies by.
        const auto w = window();
        std::vector<double> frame ((size_t) size);
        for (int i = 0; i < size; ++i)
            frame[(size_t) i] = samples[(size_t) i] * w[(size_t) i] * gain;
        // Position of the frequency in units of FFT bins: the whole part picks the lower bin and
        // the rest weights the upper one. A position of 16.25 takes 0.75 of bin 16 and 0.25 of bin
        // 17. The frequency must lie below half the rate, so that k + 1 is at most size / 2.
        const auto p = frequency / (rate / size);
        const auto k = (int) p;
        const auto r = p - k;
        // One-sided scaling: a bin between the ends shares its energy with a mirror image, hence
        // the factor 2, while DC and the half-rate bin have no mirror. A sine of amplitude A on a
        // bin centre therefore reads A times the window gain.
        const auto scale = [this] (int bin)
        { return (bin == 0 || bin == size / 2 ? 1.0 : 2.0) / size; };
        return (1.0 - r) * spectrogramReferenceBin (frame, k) * scale (k) + r * spectrogramReferenceBin (frame, k + 1) * scale (k + 1);
    }

    mutable double gain = 0;
};

std::vector<float> spectrogramSine (double frequency, double rate, double amplitude, int count)
{
    std::vector<float> s ((size_t) count);
    for (int i = 0; i < count; ++i)
        s[(size_t) i] = (float) (amplitude * std::sin (2.0 * spectrogramTestPi * frequency * i / rate));
    return s;
}

// Returns how many frames were completed, counting the calls where pushSample returned true. The
// right channel must be at least as long as the left, whose length drives the loop. Samples left
// over from an unfinished frame stay in the analysis for the next call.
int pushSpectrogramFrames (SpectrogramAnalysis& analysis, const std::vector<float>& left, const std::vector<float>& right)
{
    int frames = 0;
    for (size_t i = 0; i < left.size(); ++i)
        frames += analysis.pushSample (left[i], right[i]) ? 1 : 0;
    return frames;
}

// A display bin whose frequency is also the centre of FFT bin 16: the rate that makes it so.
constexpr int spectrogramCentreBin = 16;
// Solves frequency / (rate / size) = 16 for the rate, so the interpolation between FFT bins has no
// remainder and the level is that of one bin. Call it after any change of FFT order, since the
// size enters the result.
double spectrogramRateForCentredBin (const SpectrogramAnalysis& analysis, int displayBin)
{
    return (double) analysis.displayFrequency (displayBin) * analysis.getFftSize() / spectrogramCentreBin;
}
} // namespace

TEST (SpectrogramAnalysis, WindowGainFollowsTheWindowEnergyAtBothSizes)
{
    SpectrogramAnalysis analysis;
    // The expected figures are (size - 1) / 2400 for the Hann window: 1023 / 2400 here, and 2047 /
    // 2400 = 0.85292 after the change to order 11.
    EXPECT_NEAR (analysis.getWindowGain(), 0.42625f, 1.0e-5f);
    ASSERT_TRUE (analysis.setFftOrder (11, 2));
    EXPECT_NEAR (analysis.getWindowGain(), 0.85292f, 1.0e-5f);
}

TEST (SpectrogramAnalysis, FirstFrameIsThreeQuartersOfNewSamplesAfterAQuarterOfZeros)
{
    SpectrogramAnalysis analysis;
    const auto rate = 44100.0;
    analysis.setSampleRate (rate);
    // A fixed seed keeps runs repeatable. The exact values do not matter, since the expectation is
    // computed from the same samples.
    std::mt19937 random (7);
    std::normal_distribution<float> noise (0.0f, 0.3f);
    std::vector<float> samples (768);
    for (auto& s : samples)
        s = noise (random);

    // A frame is due every 768 samples, three quarters of 1024, so the first 767 must not complete
    // one and the next must.
    for (int i = 0; i < 767; ++i)
        ASSERT_FALSE (analysis.pushSample (samples[(size_t) i], samples[(size_t) i])) << i;
    EXPECT_FALSE (analysis.hasData (SpectrogramAnalysis::left));
    ASSERT_TRUE (analysis.pushSample (samples[767], samples[767]));
    EXPECT_TRUE (analysis.hasData (SpectrogramAnalysis::left));

    // What was analysed: 256 zeros, then the 768 samples.
    std::vector<double> frame (1024, 0.0);
    for (int i = 0; i < 768; ++i)
        frame[(size_t) (256 + i)] = samples[(size_t) i];
    const SpectrogramReference reference{ 1024, rate };
    // Two smoothings act in turn: the magnitude is averaged first, then the decibel level moves
    // toward the averaged value. The times used here are the ones a new analysis starts with.
    const auto attack = SpectrogramAnalysis::smoothingCoefficient (0.01f);
    const auto averaging = SpectrogramAnalysis::smoothingCoefficient (0.3f);
    for (const auto bin : { 100, 200, 300, 400, 450 })
    {
        const auto t = reference.magnitudeAt (frame, analysis.displayFrequency (bin));
        // The average starts at 1e-5, which is -100 dB. With a magnitude t of 0.01 it becomes
        // about 5.5e-4, or -65.2 dB, and the level then covers 0.811 of that 34.8 dB rise,
        // reaching about -71.8 dB.
        const auto target = 20.0 * std::log10 ((1.0 - averaging) * 1.0e-5 + averaging * t);
        const auto expected = -100.0 + (target + 100.0) * attack;
        EXPECT_NEAR (analysis.getLevels (SpectrogramAnalysis::left)[(size_t) bin], expected, 0.01) << bin;
    }

    // The next frame keeps the newest 256 samples at its start.
    const auto& buffer = analysis.getChannelBuffer (SpectrogramAnalysis::left);
    // The last quarter of the analysed frame, its entries 768 to 1023, held samples 512 to 767.
    // Those move to the front, and the remaining 768 places wait for new input.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (buffer[(size_t) i], samples[(size_t) (512 + i)]) << i;
    for (int i = 256; i < 1024; ++i)
        ASSERT_EQ (buffer[(size_t) i], 0.0f) << i;
}

TEST (SpectrogramAnalysis, FullScaleSineOnABinCentreSettlesAtTheWindowGain)
{
    struct Case
    {
        int order;
        double expectedDb;
    };
    for (const auto c : { Case{ 10, -7.41 }, Case{ 11, -1.38 } })
    {
        SpectrogramAnalysis analysis;
        analysis.setFftOrder (c.order, 2);
        const auto bin = analysis.getDisplayBins() / 2;
        const auto rate = spectrogramRateForCentredBin (analysis, bin);
        analysis.setSampleRate (rate);
        // 400 hops give 400 frames. At the default averaging step of about 0.054 the starting
        // value has faded to e^-22 of its share by then, so what is read is the settled level.
        const auto tone = spectrogramSine (analysis.displayFrequency (bin), rate, 1.0, 400 * analysis.getHopSize());
        pushSpectrogramFrames (analysis, tone, tone);

        // Exactly the reference's reading of that frequency, and the figure it should be.
        EXPECT_NEAR (analysis.getLevels (SpectrogramAnalysis::left)[(size_t) bin], c.expectedDb, 0.01) << c.order;
        EXPECT_NEAR (analysis.getLevels (SpectrogramAnalysis::left)[(size_t) bin], 20.0 * std::log10 (analysis.getWindowGain()), 0.01) << c.order;
    }
}

TEST (SpectrogramAnalysis, LeftOnlySineShowsHalfInTheSumAndDifferenceChannelsAndNothingRight)
{
    SpectrogramAnalysis analysis;
    const auto bin = 256;
    const auto rate = spectrogramRateForCentredBin (analysis, bin);
    analysis.setSampleRate (rate);
    const auto left = spectrogramSine (analysis.displayFrequency (bin), rate, 1.0, 400 * 768);
    const std::vector<float> right (left.size(), 0.0f);
    pushSpectrogramFrames (analysis, left, right);

    const auto level = [&] (int channel)
    { return analysis.getLevels (channel)[(size_t) bin]; };
    // With the right channel at zero, half the sum and half the difference are both left / 2,
    // which is 20 log10 (0.5) = -6.02 dB.
    const auto halfDb = 20.0f * std::log10 (0.5f);
    EXPECT_NEAR (level (SpectrogramAnalysis::stereo), level (SpectrogramAnalysis::left) + halfDb, 0.01f);
    EXPECT_NEAR (level (SpectrogramAnalysis::mid), level (SpectrogramAnalysis::left) + halfDb, 0.01f);
    EXPECT_NEAR (level (SpectrogramAnalysis::sides), level (SpectrogramAnalysis::left) + halfDb, 0.01f);
    for (const auto v : analysis.getLevels (SpectrogramAnalysis::right))
        ASSERT_EQ (v, -100.0f);
}

TEST (SpectrogramAnalysis, NoiseAtALowRateHasNoSpikeAtTheTopAndTheRateAboveIsEmpty)
{
    // At 32 kHz the top audible display bins read the half-rate FFT bin; scaled like the others
    // it must not stand out of flat noise.
    SpectrogramAnalysis analysis;
    const auto rate = 32000.0;
    analysis.setSampleRate (rate);
    std::mt19937 random (3);
    std::normal_distribution<float> noise (0.0f, 0.1f);
    std::vector<float> left (300 * 768), right (left.size());
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = noise (random);
        right[i] = noise (random);
    }
    pushSpectrogramFrames (analysis, left, right);

    const auto& levels = analysis.getLevels (SpectrogramAnalysis::left);
    std::vector<float> middle;
    // Starts far below any possible level, so the first bin in the band replaces it. The count of
    // bins checked below keeps an empty band from passing on this value.
    float top = -1000.0f;
    int topBins = 0;
    for (int j = 0; j < analysis.getDisplayBins(); ++j)
    {
        const auto f = analysis.displayFrequency (j);
        if (f >= 4000.0f && f < 12000.0f)
            middle.push_back (levels[(size_t) j]);
        if (f >= 14000.0f && f < rate / 2)
        {
            top = std::max (top, levels[(size_t) j]);
            ++topBins;
        }
        // Display bins at or above half the rate have no FFT data behind them, so they must hold
        // the floor value exactly.
        if (f >= rate / 2)
            EXPECT_EQ (levels[(size_t) j], -100.0f) << f;
    }
    ASSERT_GT (topBins, 3);
    // The median resists the scatter of single noise bins better than a mean or a maximum would.
    // The partial sort reorders only the copied values, not the levels themselves.
    std::nth_element (middle.begin(), middle.begin() + (std::ptrdiff_t) middle.size() / 2, middle.end());
    const auto median = middle[middle.size() / 2];
    // Shows that the noise registered at all. With every bin on the floor, the comparison below
    // would pass without testing anything.
    EXPECT_GT (median, -60.0f);
    EXPECT_LT (top, median + 3.0f);
}

TEST (SpectrogramAnalysis, AQuietToneLeavesTheFloorAndSettlesEightyDecibelsUnderFullScale)
{
    SpectrogramAnalysis analysis;
    const auto bin = 256;
    const auto rate = spectrogramRateForCentredBin (analysis, bin);
    analysis.setSampleRate (rate);
    const auto fullScale = 20.0f * std::log10 (analysis.getWindowGain());

    // An amplitude of 1e-4 is 80 dB under full scale, so the tone should settle near -7.4 - 80 =
    // -87.4 dB, only some 12.6 dB above the floor.
    const auto quiet = spectrogramSine (analysis.displayFrequency (bin), rate, 1.0e-4, 600 * 768);
    const std::vector<float> firstFrame (quiet.begin(), quiet.begin() + 768);
    pushSpectrogramFrames (analysis, firstFrame, firstFrame);
    // One averaging step lifts this bin by only about 1 dB, so a rise that small must already
    // count.
    EXPECT_GT (analysis.getLevels (SpectrogramAnalysis::left)[(size_t) bin], -100.0f);

    // Continues the same sine from where the first frame ended, so the split adds no jump in
    // phase.
    const std::vector<float> rest (quiet.begin() + 768, quiet.end());
    pushSpectrogramFrames (analysis, rest, rest);
    EXPECT_NEAR (analysis.getLevels (SpectrogramAnalysis::left)[(size_t) bin], fullScale - 80.0f, 0.05f);
}

TEST (SpectrogramAnalysis, SilenceAfterAToneBringsEveryLevelExactlyOntoTheFloorAndKeepsItThere)
{
    struct Case
    {
        int order;
        float averagingSeconds, releaseSeconds;
    };
    // In silence a level falls by the averaging's step times the release's share of it each frame:
    // short and long times of both, at the smallest, a middle and the largest size.
    for (const auto c : { Case{ 10, 0.3f, 0.01f }, Case{ 11, 0.1f, 0.2f }, Case{ 14, 0.02f, 0.5f } })
    {
        SCOPED_TRACE (juce::String (c.order) + " / " + juce::String (c.averagingSeconds) + " / " + juce::String (c.releaseSeconds));
        // The wider limit is needed for order 14; a default analysis holds its order to 11.
        SpectrogramAnalysis analysis (SpectrogramAnalysis::widestOrder);
        analysis.setFftOrder (c.order, juce::dsp::WindowingFunction<float>::hann);
        analysis.setSampleRate (48000.0);
        analysis.setAveragingTime (c.averagingSeconds);
        analysis.setReleaseTime (c.releaseSeconds);
        EXPECT_TRUE (analysis.levelsRestOnFloor()) << "before any sound";

        // Eight FFT sizes are 10 and two thirds hops: ten frames, with half an FFT size of tone
        // still waiting when the silence begins.
        const auto tone = spectrogramSine (1000.0, 48000.0, 0.5, 8 * analysis.getFftSize());
        pushSpectrogramFrames (analysis, tone, tone);
        ASSERT_FALSE (analysis.levelsRestOnFloor());

        // Frame by frame, until the levels say they rest; the frame that brings them there moves them.
        const std::vector<float> silentFrame ((size_t) analysis.getHopSize(), 0.0f);
        int frames = 0;
        // The cap turns levels that only creep toward the floor without landing on it into a
        // failure instead of an endless loop.
        while (!analysis.levelsRestOnFloor() && frames < 2000)
        {
            // One hop of samples completes exactly one frame, whatever was left over from the tone
            // before.
            ASSERT_EQ (pushSpectrogramFrames (analysis, silentFrame, silentFrame), 1);
            ++frames;
        }
        ASSERT_TRUE (analysis.levelsRestOnFloor()) << "still above the floor after " << frames << " frames";
        EXPECT_TRUE (analysis.lastFrameMovedLevels());
        for (int channel = 0; channel < SpectrogramAnalysis::numChannels; ++channel)
            for (const auto v : analysis.getLevels (channel))
                ASSERT_EQ (v, SpectrogramAnalysis::silenceDb) << channel;

        pushSpectrogramFrames (analysis, silentFrame, silentFrame);
        EXPECT_TRUE (analysis.levelsRestOnFloor());
        EXPECT_FALSE (analysis.lastFrameMovedLevels()) << "more silence changes nothing";
    }

    // A tone far under full scale holds its bins off the floor however long it lasts.
    SpectrogramAnalysis analysis;
    const auto quiet = spectrogramSine (1000.0, 44100.0, 1.0e-4, 600 * analysis.getHopSize());
    pushSpectrogramFrames (analysis, quiet, quiet);
    EXPECT_FALSE (analysis.levelsRestOnFloor());
    analysis.reset();
    EXPECT_TRUE (analysis.levelsRestOnFloor());
}

TEST (SpectrogramAnalysis, OrderChangesClampKeepTheirValuesAndIgnoreTheOrderInUse)
{
    SpectrogramAnalysis analysis;
    // Ten whole hops and 100 samples more, so the analysis is stopped partway through a frame and
    // a needless restart would show in the sample count.
    const auto tone = spectrogramSine (1000.0, 44100.0, 0.5, 10 * 768 + 100);
    pushSpectrogramFrames (analysis, tone, tone);
    // A copy, not a reference, because the change of order below resizes the levels.
    const auto levelsBefore = analysis.getLevels (SpectrogramAnalysis::left);
    ASSERT_EQ (analysis.getSamplesSinceFrame(), 100);

    EXPECT_FALSE (analysis.setFftOrder (9, 0)); // clamped to 10: the order in use
    // The window argument of 0 was dropped along with the order: when the clamped order is already
    // in use, the call changes nothing.
    EXPECT_EQ (analysis.getWindowType(), 2);
    EXPECT_EQ (analysis.getSamplesSinceFrame(), 100);

    // Order 12 is held to 11 and differs from the order in use, so this time the window type is
    // taken too and the partly filled frame is discarded.
    ASSERT_TRUE (analysis.setFftOrder (12, 4));
    EXPECT_EQ (analysis.getFftOrder(), 11);
    EXPECT_EQ (analysis.getFftSize(), 2048);
    EXPECT_EQ (analysis.getHopSize(), 1536);
    EXPECT_EQ (analysis.getDisplayBins(), 1024);
    EXPECT_EQ (analysis.getWindowType(), 4);
    EXPECT_EQ (analysis.getSamplesSinceFrame(), 0);
    const auto& levels = analysis.getLevels (SpectrogramAnalysis::left);
    ASSERT_EQ (levels.size(), 1024u);
    // Levels are kept by index: the old 512 stay in the lower places and the added ones start on
    // the floor.
    for (size_t j = 0; j < 512; ++j)
        ASSERT_EQ (levels[j], levelsBefore[j]) << j;
    for (size_t j = 512; j < 1024; ++j)
        ASSERT_EQ (levels[j], -100.0f) << j;
    EXPECT_FALSE (analysis.levelsRestOnFloor()) << "the tone's levels are kept";

    EXPECT_FALSE (analysis.setFftOrder (11, 0));
    EXPECT_EQ (analysis.getWindowType(), 4);

    // A window index outside the method list is held to the last method, not left unwritten.
    analysis.setWindowType (99);
    EXPECT_EQ (analysis.getWindowType(), 7);
    // The expected gain is 4096 / 3200 = 1.28, which corresponds to an energy of 2048, that is, a
    // weight of 1 at every point.
    EXPECT_NEAR (analysis.getWindowGain(), 2048.0f * 2048.0f / 1024.0f / (1.5625f * 2048.0f), 1.0e-4f);
}

TEST (SpectrogramAnalysis, SmoothingCoefficientsFollowTheirTimes)
{
    struct Case
    {
        float seconds;
        float coefficient;
    };
    // The figures fit 1 - e^(-1 / (60 * seconds)), one step of a sixtieth of a second: 0.05 s
    // gives 1 - e^(-1/3) = 0.28347. Zero or negative times give 1, so the value jumps straight to
    // its target.
    for (const auto c : { Case{ 0.3f, 0.05404f }, Case{ 0.01f, 0.81112f }, Case{ 0.05f, 0.28347f }, Case{ 0.0f, 1.0f }, Case{ -1.0f, 1.0f } })
        EXPECT_NEAR (SpectrogramAnalysis::smoothingCoefficient (c.seconds), c.coefficient, 1.0e-5f) << c.seconds;

    SpectrogramAnalysis analysis;
    // A new analysis averages over 0.3 s, rises with 0.01 s and falls with 0.05 s; other tests
    // here rely on these defaults.
    EXPECT_NEAR (analysis.getAveragingCoeff(), 0.05404f, 1.0e-5f);
    EXPECT_NEAR (analysis.getAttackCoeff(), 0.81112f, 1.0e-5f);
    EXPECT_NEAR (analysis.getReleaseCoeff(), 0.28347f, 1.0e-5f);
}
