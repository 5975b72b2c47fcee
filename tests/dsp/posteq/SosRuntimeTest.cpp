// The section runtime as physics: identity sections pass or delay exactly, the oversampling
// filters keep the level, the output does not depend on how the signal is split into calls, and
// resting in silence gives the bits running through it gives.

#include "dsp/posteq/SosRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace posteq;

namespace
{
// Feeds signals through runSosFilterBank by way of the run helper, which cuts them into calls and
// joins the output again. The filter histories and the resting condition live in SosRuntimeState,
// so each compared run gets a state of its own from freshState. Most comparisons are exact,
// because two paths that should do the same arithmetic must give the same bits. Designed sections
// have to be made for the rate the filters run at, which is the host rate times the oversampling
// factor.
constexpr double twoPi = 6.283185307179586;

// The arrays start at zero, which is not yet a usable filter because the leading denominator terms
// are zero too. identity and designed fill them in.
struct Sections
{
    SosCoefficients leftB{}, leftA{}, rightB{}, rightA{};
};

Sections identity()
{
    Sections s;
    // Only the first 31 entries, the leading terms, become 1. The delayed terms stay zero from the
    // initialiser, so each section's output equals its input.
    for (auto* c : { &s.leftB, &s.leftA, &s.rightB, &s.rightA })
        for (int k = 0; k < sosSectionCount; ++k)
            (*c)[(size_t) k] = 1.0;
    return s;
}

Sections designed (double designRate)
{
    Sections s;
    // The gains swing between about -4 and +4 dB across the bands, so nearly every section does
    // real work.
    BandValues gains{};
    for (int k = 0; k < sosSectionCount; ++k)
        gains[(size_t) k] = 4.0 * std::sin (0.7 * k);
    designEarSections (gains, designRate, 0, s.leftB, s.leftA);
    // The right ear gets 3 dB more in one band and is designed with the other band set, so mixing
    // up the two ears' coefficients would change the output.
    gains[10] += 3.0;
    designEarSections (gains, designRate, 1, s.rightB, s.rightA);
    return s;
}

// Runs left/right signals through the runtime in calls of the given sizes (cycled). neverRest
// ends any rest before each call, so every call runs the filters: the full path.
void run (SosRuntimeState& state, const Sections& s, double rate, double choice, const std::vector<double>& left, const std::vector<double>& right, std::vector<double>& outLeft, std::vector<double>& outRight, const std::vector<int>& callSizes, bool neverRest = false)
{
    const size_t total = left.size();
    outLeft.assign (total, 0.0);
    outRight.assign (total, 0.0);
    // The buffers are planar: n left samples followed directly by n right samples. The right
    // channel therefore starts at n, which moves with the call size, and not at a fixed offset.
    std::vector<double> in (2 * sosMaxFramesPerCall), out (2 * sosMaxFramesPerCall);
    size_t pos = 0, call = 0;
    while (pos < total)
    {
        // The last call is cut to what is left, so 600 samples in calls of 512 run as 512 and then
        // 88. The list must not be empty, and its sizes must lie between 1 and
        // sosMaxFramesPerCall: a zero would keep pos from advancing, and a larger one would
        // overrun the buffers.
        const int n = (int) std::min ((size_t) callSizes[call++ % callSizes.size()], total - pos);
        std::copy (left.begin() + (long) pos, left.begin() + (long) pos + n, in.begin());
        std::copy (right.begin() + (long) pos, right.begin() + (long) pos + n, in.begin() + n);
        if (neverRest)
            wakeSosRuntime (state);
        // A fatal assertion leaves this helper but not the test that called it. The samples not
        // yet produced then stay at the zeros assigned above.
        ASSERT_EQ (runSosFilterBank (state, in.data(), n, rate, s.leftB, s.leftA, s.rightB, s.rightA, choice, out.data()), n);
        std::copy (out.begin(), out.begin() + n, outLeft.begin() + (long) pos);
        std::copy (out.begin() + n, out.begin() + 2 * n, outRight.begin() + (long) pos);
        pos += (size_t) n;
    }
}

std::vector<double> sine (double frequency, double rate, size_t length)
{
    std::vector<double> x (length);
    for (size_t i = 0; i < length; ++i)
        x[i] = std::sin (twoPi * frequency * (double) i / rate);
    return x;
}

// Measures from index from onwards, which lets a caller leave out the start of a signal. from must
// be below x.size(), or the division has no samples to count.
double rms (const std::vector<double>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += x[i] * x[i];
    return std::sqrt (sum / (double) (x.size() - from));
}

// The state is held by pointer and initialised before its first call. Tests that compare two runs
// take one state for each, so no history leaks from one to the other.
std::unique_ptr<SosRuntimeState> freshState()
{
    auto state = std::make_unique<SosRuntimeState>();
    initSosRuntime (*state);
    return state;
}
} // namespace

TEST (SosRuntime, IdentitySectionsCopyOrDelayByTheOversamplingLatency)
{
    struct Case
    {
        double rate;
        double choice;
        int delay;
    };
    // The latency is counted in host samples: 35 where the factor is 4, 13 where it is 2 and 0
    // where the runtime does not oversample. Both non-zero choices give the same delay at the same
    // rate.
    const Case cases[] = { { 48000.0, 0.0, 0 }, { 44100.0, 1.0, 35 }, { 48000.0, 2.0, 35 }, { 88200.0, 1.0, 13 }, { 96000.0, 2.0, 13 }, { 32000.0, 1.0, 0 }, { 176400.0, 1.0, 0 }, { 192000.0, 2.0, 0 }, { 44100.5, 1.0, 0 } };
    std::vector<double> impulse (600, 0.0), outLeft, outRight;
    // The impulse sits at sample 5, so the expected peak is at 5 + 35 = 40 or 5 + 13 = 18.
    impulse[5] = 1.0;
    for (const auto& c : cases)
    {
        auto state = freshState();
        run (*state, identity(), c.rate, c.choice, impulse, impulse, outLeft, outRight, { 512 });
        EXPECT_EQ (sosOversamplingLatency (c.rate, c.choice), c.delay);
        // Without oversampling there is no resampling filter in the path, so the identity sections
        // must return the input bit for bit.
        if (c.delay == 0)
        {
            EXPECT_EQ (outLeft, impulse) << c.rate;
            EXPECT_EQ (outRight, impulse) << c.rate;
            continue;
        }
        size_t peak = 0;
        for (size_t i = 0; i < outLeft.size(); ++i)
            if (std::abs (outLeft[i]) > std::abs (outLeft[peak]))
                peak = i;
        EXPECT_EQ ((int) peak, 5 + c.delay) << c.rate;
        // The oversampling filters limit the band of the impulse and spread it over neighbouring
        // samples, so its peak is only close to 1.
        EXPECT_NEAR (outLeft[peak], 1.0, 0.1) << c.rate;
        EXPECT_EQ (outLeft, outRight);
    }
}

TEST (SosRuntime, OversamplingKeepsTheLevelInTheAudioBand)
{
    struct Case
    {
        double rate;
        double frequency;
        double maxLossDb;
    };
    const Case cases[] = { { 44100.0, 1000.0, 0.01 }, { 48000.0, 1000.0, 0.01 }, { 48000.0, 20000.0, 0.05 }, { 44100.0, 18000.0, 0.05 }, { 88200.0, 20000.0, 0.01 }, { 96000.0, 20000.0, 0.01 }, { 96000.0, 1000.0, 0.01 } };
    for (const auto& c : cases)
    {
        auto state = freshState();
        const auto x = sine (c.frequency, c.rate, 8192);
        std::vector<double> outLeft, outRight;
        run (*state, identity(), c.rate, 1.0, x, x, outLeft, outRight, { 512 });
        // The first 1000 samples are left out of both measurements, because the output begins with
        // the latency and the filters' build-up. The delay shifts the phase of a steady sine and
        // leaves its rms practically unchanged.
        const double lossDb = 20.0 * std::log10 (rms (x, 1000) / rms (outLeft, 1000));
        EXPECT_LT (std::abs (lossDb), c.maxLossDb) << c.rate << " Hz rate, " << c.frequency << " Hz";
    }
}

TEST (SosRuntime, OversamplingPrototypesMeetTheirResponse)
{
    // Response relative to the host rate f_h: flat to 0.43 f_h (0.34 f_h for the half-band), half
    // amplitude at 0.5 f_h, and well down above.
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0 })
    {
        const int factor = sosOversamplingFactor (rate, 1.0);
        int taps = 0;
        const double* h = sosOversamplingPrototype (rate, factor, taps);
        ASSERT_NE (h, nullptr);
        const auto responseDb = [&] (double relative)
        {
            // The prototype runs at factor times the host rate, so a frequency relative to the
            // host rate is divided by the factor. With a factor of 4, half the host rate becomes
            // an angle of pi / 4.
            const double w = twoPi * relative / factor;
            double re = 0.0, im = 0.0;
            for (int n = 0; n < taps; ++n)
            {
                re += h[n] * std::cos (w * n);
                im -= h[n] * std::sin (w * n);
            }
            return 20.0 * std::log10 (std::hypot (re, im));
        };
        // The filter for factor 2 is allowed a wider transition, from 0.34 to 0.72, than the one
        // for factor 4, from 0.43 to 0.6.
        const double flatEdge = factor == 4 ? 0.43 : 0.34;
        const double stopEdge = factor == 4 ? 0.6 : 0.72;
        const double stopDepth = factor == 4 ? -69.0 : -59.0;
        for (double r = 0.0; r <= flatEdge; r += 0.01)
            EXPECT_LT (std::abs (responseDb (r)), 0.1) << rate << " at " << r;
        EXPECT_NEAR (responseDb (0.5), -6.02, 0.01) << rate;
        // The scan ends at factor / 2, which is half the oversampled rate and the highest
        // frequency the prototype can represent.
        for (double r = stopEdge; r <= factor / 2.0; r += 0.005)
            EXPECT_LT (responseDb (r), stopDepth) << rate << " at " << r;
        // Symmetric taps give linear phase: every frequency is delayed alike, which is what allows
        // the latency to be stated as one number of samples.
        for (int n = 0; n < taps; ++n)
            EXPECT_EQ (h[n], h[taps - 1 - n]);
    }
}

TEST (SosRuntime, BlockSplitDoesNotChangeTheOutput)
{
    // The three rates cover factor 4, factor 2 and no oversampling.
    for (double rate : { 48000.0, 96000.0, 32000.0 })
    {
        const auto sections = designed (rate * sosOversamplingFactor (rate, 1.0));
        const auto left = sine (997.0, rate, 3000);
        auto right = sine (3001.0, rate, 3000);
        // A jump in one channel adds a broadband event to the steady tones, and makes the two
        // channels differ by more than frequency.
        right[100] += 0.5;

        std::vector<double> wholeL, wholeR, splitL, splitR, mixedL, mixedR;
        auto a = freshState(), b = freshState(), c = freshState();
        run (*a, sections, rate, 1.0, left, right, wholeL, wholeR, { 512 });
        // With calls of one sample, every history has to be carried across every call boundary.
        run (*b, sections, rate, 1.0, left, right, splitL, splitR, { 1 });
        // The sizes sum to 953, so three rounds cover 2859 of the 3000 samples. The remaining 141
        // run as a call of 7 and a call of 512 cut down to 134.
        run (*c, sections, rate, 1.0, left, right, mixedL, mixedR, { 7, 512, 1, 100, 333 });
        EXPECT_EQ (wholeL, splitL) << rate;
        EXPECT_EQ (wholeR, splitR) << rate;
        EXPECT_EQ (wholeL, mixedL) << rate;
        EXPECT_EQ (wholeR, mixedR) << rate;
    }
}

TEST (SosRuntime, ChoiceChangeRestartsHistoriesAndReleaseStartsFromZero)
{
    // 192000 is 4 * 48000, the rate at which the filters run for choice 1 and choice 2 alike. The
    // change of choice below therefore leaves the factor as it was.
    const auto sections = designed (192000.0);
    const auto x = sine (440.0, 48000.0, 1024);
    std::vector<double> first (512), firstR, fresh, freshR, afterChange, afterChangeR;
    const std::vector<double> head (x.begin(), x.begin() + 512), tail (x.begin() + 512, x.end());

    auto reference = freshState();
    // The reference hears only the second half of the signal, starting from empty histories.
    run (*reference, sections, 48000.0, 2.0, tail, tail, fresh, freshR, { 512 });

    auto state = freshState();
    run (*state, sections, 48000.0, 1.0, head, head, first, firstR, { 512 });
    // The histories are full of the first half when the choice goes from 1 to 2. The output can
    // match the reference only if the change clears them, even though the factor stays 4.
    run (*state, sections, 48000.0, 2.0, tail, tail, afterChange, afterChangeR, { 512 });
    EXPECT_EQ (afterChange, fresh);

    // The choice now stays at 2 while the histories fill again, so the clearing must come from the
    // release and the new initialisation.
    run (*state, sections, 48000.0, 2.0, head, head, first, firstR, { 512 });
    releaseSosRuntime (*state);
    initSosRuntime (*state);
    run (*state, sections, 48000.0, 2.0, tail, tail, afterChange, afterChangeR, { 512 });
    EXPECT_EQ (afterChange, fresh);
}

TEST (SosRuntime, RestingInSilenceGivesTheBitsRunningThroughItGives)
{
    // As the EQ stage runs it: denormals flushed.
    const juce::ScopedNoDenormals noDenormals;
    struct Case
    {
        const char* name;
        double rate, choice;
        std::vector<int> callSizes;
        bool rests; // calls of one size find the rest; mixed sizes may not
    };
    const Case cases[] = {
        { "4x at 48 kHz", 48000.0, 1.0, { 512 }, true },
        { "2x at 96 kHz", 96000.0, 1.0, { 256 }, true },
        { "no oversampling", 48000.0, 0.0, { 512 }, true },
        { "another rate", 32000.0, 1.0, { 480 }, true },
        { "mixed call sizes", 48000.0, 1.0, { 512, 100, 37, 512, 512, 1 }, false },
    };
    for (const auto& c : cases)
    {
        const auto sections = designed (c.rate * sosOversamplingFactor (c.rate, c.choice));
        // Silence from the start (where the runtime rests), sound that starts within a call,
        // silence, one impulse, silence: every edge both ways, and tails that must ring out. After
        // sound a designed cascade under flushed denormals keeps circling just above the
        // smallest doubles and never rests again; the bits must match all the same.
        const auto silence = (size_t) (0.2 * c.rate);
        // The stretch of silence is a fifth of a second, for example 9600 samples at 48 kHz.
        std::vector<double> left, right;
        const auto addSilence = [&] (size_t length)
        {
            left.insert (left.end(), length, 0.0);
            right.insert (right.end(), length, 0.0);
        };
        // The extra 123 samples move the onset off the call grid. At 48 kHz the sound starts at
        // sample 9723, which is 18 calls of 512 plus 507, so the call that ends the rest is mostly
        // silent.
        addSilence (silence + 123);
        // A fixed seed gives the same noise on each run, and the scaling by 0.3 keeps the two
        // channels at different levels.
        juce::Random random (2);
        for (size_t i = 0; i < 700; ++i)
        {
            left.push_back (random.nextDouble() - 0.5);
            right.push_back (0.3 * (random.nextDouble() - 0.5));
        }
        addSilence (silence);
        left.push_back (1.0);
        right.push_back (0.0);
        addSilence (silence);

        std::vector<double> restL, restR, fullL, fullR;
        auto resting = freshState(), full = freshState();
        run (*resting, sections, c.rate, c.choice, left, right, restL, restR, c.callSizes);
        run (*full, sections, c.rate, c.choice, left, right, fullL, fullR, c.callSizes, true);

        ASSERT_EQ (restL.size(), fullL.size());
        // Comparing bytes is stricter than comparing values: it tells 0.0 from -0.0, which ==
        // treats as equal.
        EXPECT_EQ (std::memcmp (restL.data(), fullL.data(), restL.size() * sizeof (double)), 0) << c.name;
        EXPECT_EQ (std::memcmp (restR.data(), fullR.data(), restR.size() * sizeof (double)), 0) << c.name;
        // run woke this state before each call, so a count above zero would mean the reference
        // took the shortcut as well and proved nothing.
        EXPECT_EQ (full->restingCalls, 0) << c.name;
        if (c.rests)
            EXPECT_GT (resting->restingCalls, 0) << c.name << ": the shortcut was never taken";

        // The tail rang out after the sound.
        const auto afterSound = fullL.begin() + (long) (silence + 123 + 700);
        // The window of 64 samples is longer than the largest latency, 35, so delay alone cannot
        // leave it silent.
        EXPECT_NE (*std::max_element (afterSound, afterSound + 64), 0.0) << c.name;
    }
}

TEST (SosRuntime, NewCoefficientsEndTheRest)
{
    const juce::ScopedNoDenormals noDenormals;
    const auto before = identity();
    const auto after = designed (48000.0);
    const std::vector<double> zeros (48000, 0.0), call (512, 0.0);
    std::vector<double> outL, outR;

    auto state = freshState();
    run (*state, before, 48000.0, 0.0, zeros, zeros, outL, outR, { 512 });
    // The counter is kept as a baseline, and the checks below look at how far it moves from here.
    const auto rested = state->restingCalls;
    ASSERT_GT (rested, 0) << "silence under the first sections rests";

    // New sections are installed as the EQ stage installs them: the rest ends, and the first
    // call under them runs the filters instead of answering from the rest.
    wakeSosRuntime (*state);
    run (*state, after, 48000.0, 0.0, call, call, outL, outR, { 512 });
    EXPECT_EQ (state->restingCalls, rested) << "the first call under the new sections runs them";

    // Silence under the new sections rests again, and sound then comes out exactly as from a
    // runtime that never knew the old ones.
    run (*state, after, 48000.0, 0.0, call, call, outL, outR, { 512 });
    // Exactly one more rested call is expected: the call before it ran the filters on silence, and
    // this one can be answered from the rest.
    EXPECT_EQ (state->restingCalls, rested + 1) << "the new sections rest in silence too";
    const auto x = sine (1000.0, 48000.0, 1024);
    std::vector<double> expectedL, expectedR;
    auto fresh = freshState();
    run (*fresh, after, 48000.0, 0.0, x, x, expectedL, expectedR, { 512 });
    run (*state, after, 48000.0, 0.0, x, x, outL, outR, { 512 });
    EXPECT_EQ (outL, expectedL);
    EXPECT_EQ (outR, expectedR);
    // Guards the two comparisons above, which would also hold if both runtimes passed the sine
    // through unfiltered.
    EXPECT_NE (outL, x) << "the new sections shape the sound";
}

// The choice arrives as a double and takes effect from 0.5 upwards. The rate has to match exactly:
// 47999.9 runs at factor 1, although 48000 runs at 4.
TEST (SosRuntime, FactorFollowsTheExactHostRate)
{
    EXPECT_EQ (sosOversamplingFactor (48000.0, 0.0), 1);
    EXPECT_EQ (sosOversamplingFactor (48000.0, 0.49), 1);
    EXPECT_EQ (sosOversamplingFactor (48000.0, 0.5), 4);
    EXPECT_EQ (sosOversamplingFactor (96000.0, 2.0), 2);
    EXPECT_EQ (sosOversamplingFactor (47999.9, 1.0), 1);
}
