/*
 * Filters blocks of two channels through one cascade per channel, raising the sample rate before
 * and lowering it after when the host rate and choice ask for it. Each call first settles the
 * state (first use, changed rate or choice), then tries the shortcut for silence, and only then
 * runs the filters. The state holds a separate interpolator and decimator for each supported rate;
 * a pair is set up on its first use and only cleared after that. Both channels share the
 * coefficients of a pair but have their own histories, so the blocks of one stream have to arrive
 * in order through the same state.
 */
#include "dsp/posteq/SosRuntime.h"

#include "dsp/posteq/ExactSilence.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace posteq
{
namespace
{
    // Rates are compared exactly with these, so a host rate even slightly off runs without
    // oversampling.
    constexpr double rate44k = 44100.0, rate48k = 48000.0, rate88k = 88200.0, rate96k = 96000.0;

    // 4x prototype: a Kaiser-windowed sinc (beta 8) with its cut-off at half the host rate. Tap 70
    // is 0.25 and every fourth tap from it is 0; it is flat within 0.01 dB to 0.43 of the host rate
    // and more than 80 dB down from 0.6 of it.
    constexpr int quadTaps = 141;
    constexpr int quadCentre = 70;
    constexpr double quadKaiserBeta = 8.0;

    std::array<double, quadTaps> makeQuadPrototype()
    {
        std::array<double, quadTaps> h{};
        const double norm = besselI0 (quadKaiserBeta);
        constexpr double pi = 3.141592653589793;
        for (int n = 0; n < quadTaps; ++n)
        {
            const int offset = n - quadCentre;
            const double x = (double) offset / 4.0;
            // Every fourth offset is set to exactly 0, because the computed sine of a multiple of
            // pi leaves a small remainder. One of the four phases thereby becomes a pure delay:
            // phase 2 holds tap 70 as its only nonzero tap, at 4 * 0.25 = 1.
            const double sinc = offset == 0 ? 1.0 : (offset % 4 == 0 ? 0.0 : std::sin (pi * x) / (pi * x));
            const double t = (double) offset / (double) quadCentre;
            // The window is 1 at the centre and 1 / norm at both ends. The max keeps rounding from
            // handing the square root a negative number.
            const double window = besselI0 (quadKaiserBeta * std::sqrt (std::max (0.0, 1.0 - t * t))) / norm;
            h[(size_t) n] = 0.25 * sinc * window;
        }
        return h;
    }

    // Filled during static initialisation, so the audio thread only reads it and never pays for
    // the Bessel sums.
    const std::array<double, quadTaps> quadPrototype = makeQuadPrototype();

    // 2x half-band prototypes of 27 taps: 0.5 at the centre, zeros at even offsets, these values at
    // odd offsets 1, 3, ..., 13 (nearest first), one set per rate family.
    constexpr int halfBandTaps = 27;
    constexpr int halfBandCentre = 13;
    constexpr std::array<double, 7> halfBand88k{ 0.30976346865075227, -0.082884995531156982, 0.031683618371608734, -0.011148424048233862, 0.0031394669985169935, -0.00061628371582678567, 6.3196260116190248e-05 };
    constexpr std::array<double, 7> halfBand96k{ 0.31022311648153966, -0.084004475038800513, 0.032900095076058636, -0.012018179901498095, 0.0035655639630061209, -0.00075025300007918925, 8.4302620115424742e-05 };

    std::array<double, halfBandTaps> makeHalfBand (const std::array<double, 7>& odd)
    {
        std::array<double, halfBandTaps> h{};
        h[halfBandCentre] = 0.5;
        for (size_t k = 0; k < odd.size(); ++k)
        {
            // The two writes mirror each other about the centre, which gives the filter its linear
            // phase. The last value, k = 6, lands on taps 26 and 0, the two ends of the 27.
            h[(size_t) halfBandCentre + 2 * k + 1] = odd[k];
            h[(size_t) halfBandCentre - 2 * k - 1] = odd[k];
        }
        return h;
    }

    const std::array<double, halfBandTaps> halfBandPrototype88k = makeHalfBand (halfBand88k);
    const std::array<double, halfBandTaps> halfBandPrototype96k = makeHalfBand (halfBand96k);

    void setUpInterpolator (SosInterpolator& up, const double* prototype, int tapCount, int factor) noexcept
    {
        up.factor = factor;
        // Rounded up so that no tap is lost: 141 taps at 4x give 36 per phase, exactly the
        // capacity, and 27 taps at 2x give 14. The slots left over at the end are filled with 0.
        up.tapsPerPhase = (tapCount + factor - 1) / factor;
        up.polyphase.fill (0.0);
        for (int p = 0; p < factor; ++p)
            for (int j = 0; j < up.tapsPerPhase; ++j)
            {
                const int tap = j * factor + p;
                // Phase p takes every factor-th tap starting at p. Multiplying by the factor makes
                // up for the level lost to the zeros that upsampling puts between the inputs.
                up.polyphase[(size_t) (p * up.tapsPerPhase + j)] = tap < tapCount ? (double) factor * prototype[tap] : 0.0;
            }
        for (auto& h : up.history)
            h.fill (0.0);
        up.readIndex.fill (0);
        up.setUp = true;
    }

    void setUpDecimator (SosDecimator& down, const double* prototype, int tapCount, int factor) noexcept
    {
        down.factor = factor;
        down.tapCount = tapCount;
        std::copy (prototype, prototype + tapCount, down.taps.begin());
        for (auto& h : down.history)
            h.fill (0.0);
        down.readIndex.fill (0);
        // Phase 0 makes the first input complete an output, so a call with a multiple of factor
        // inputs gives exactly count / factor outputs.
        down.phase.fill (0);
        down.setUp = true;
    }

    // Forgets the signal but keeps the coefficients and the setUp flag, so the filter can go on
    // without being built again.
    void clear (SosInterpolator& up) noexcept
    {
        for (auto& h : up.history)
            h.fill (0.0);
        up.readIndex.fill (0);
    }

    void clear (SosDecimator& down) noexcept
    {
        for (auto& h : down.history)
            h.fill (0.0);
        down.readIndex.fill (0);
        down.phase.fill (0);
    }

    // Pushes x into a doubled ring of `length` entries and returns the window, newest first.
    template <size_t Capacity>
    const double* push (std::array<double, Capacity>& ring, int& readIndex, int length, double x) noexcept
    {
        // The index moves backwards and each value is stored twice, length apart, so that the
        // window is one unbroken run. With length 14 and index 0, the next index is 13, the value
        // goes to 13 and 27, and the window is 13 to 26. The length may not change while the ring
        // holds data.
        readIndex = readIndex == 0 ? length - 1 : readIndex - 1;
        ring[(size_t) readIndex] = x;
        ring[(size_t) (readIndex + length)] = x;
        return ring.data() + readIndex;
    }

    // Takes one input into the history and works out factor outputs from the same window, one per
    // phase. This equals filtering the zero-filled signal but skips the products with zero. The
    // output needs room for frames * factor values.
    void interpolate (SosInterpolator& up, int channel, const double* in, int frames, double* out) noexcept
    {
        const int taps = up.tapsPerPhase;
        for (int n = 0; n < frames; ++n)
        {
            const double* window = push (up.history[(size_t) channel], up.readIndex[(size_t) channel], taps, in[n]);
            for (int p = 0; p < up.factor; ++p)
            {
                const double* coefficients = up.polyphase.data() + p * taps;
                double sum = 0.0;
                for (int j = 0; j < taps; ++j)
                    sum += coefficients[j] * window[j];
                out[n * up.factor + p] = sum;
            }
        }
    }

    int decimate (SosDecimator& down, int channel, const double* in, int count, double* out) noexcept
    {
        auto& phase = down.phase[(size_t) channel];
        int written = 0;
        for (int i = 0; i < count; ++i)
        {
            // Each input enters the history, even when no output is due, but the long sum is
            // worked out only for the outputs that are kept. At factor 4, starting from phase 0,
            // those are inputs 0, 4, 8 and so on.
            const double* window = push (down.history[(size_t) channel], down.readIndex[(size_t) channel], down.tapCount, in[i]);
            if (phase == 0)
            {
                double sum = 0.0;
                for (int t = 0; t < down.tapCount; ++t)
                    sum += down.taps[(size_t) t] * window[t];
                out[written++] = sum;
            }
            phase = phase == 0 ? down.factor - 1 : phase - 1;
        }
        return written;
    }

    // Transposed direct form II; a0 is 1 and not read.
    void runCascade (SosCascadeState& state, const SosCoefficients& b, const SosCoefficients& a, double* samples, int count) noexcept
    {
        constexpr int n = sosSectionCount;
        for (int i = 0; i < count; ++i)
        {
            double y = samples[i];
            for (int k = 0; k < n; ++k)
            {
                // The output of one section is the input of the next. The order of the three
                // updates matters: y needs the old z1, and the new z1 needs the old z2, so z2 is
                // written last.
                const double x = y;
                y = b[(size_t) k] * x + state.z1[(size_t) k];
                state.z1[(size_t) k] = b[(size_t) (n + k)] * x + state.z2[(size_t) k] - a[(size_t) (n + k)] * y;
                state.z2[(size_t) k] = b[(size_t) (2 * n + k)] * x - a[(size_t) (2 * n + k)] * y;
            }
            samples[i] = y;
        }
    }

    // Points into the caller's SosRuntimeState and owns nothing, so it is only good for as long as
    // that state stays in place.
    struct RateFilters
    {
        SosInterpolator* up;
        SosDecimator* down;
    };

    RateFilters filtersFor (SosRuntimeState& state, double rate) noexcept
    {
        if (juce::exactlyEqual (rate, rate44k))
            return { &state.up44k, &state.down44k };
        if (juce::exactlyEqual (rate, rate48k))
            return { &state.up48k, &state.down48k };
        if (juce::exactlyEqual (rate, rate88k))
            return { &state.up88k, &state.down88k };
        // Rates outside the four also end up here. They run at factor 1, so the pair is then
        // neither set up nor used.
        return { &state.up96k, &state.down96k };
    }

    void clearAll (SosRuntimeState& state) noexcept
    {
        // Filters not yet set up are skipped, since setting them up zeroes their histories anyway.
        // Ending the rest here makes the next call run the filters from the cleared state.
        for (auto* up : { &state.up44k, &state.up48k, &state.up88k, &state.up96k })
            if (up->setUp)
                clear (*up);
        for (auto* down : { &state.down44k, &state.down48k, &state.down88k, &state.down96k })
            if (down->setUp)
                clear (*down);
        state.cascades = {};
        state.restingFrames = 0;
    }

    bool holdsOnlyZeros (const double* values, size_t count) noexcept
    {
        for (size_t i = 0; i < count; ++i)
            if (!juce::exactlyEqual (values[i], 0.0))
                return false;
        return true;
    }

    // Zeros of either sign: the interpolator's and decimator's sums start at +0, so the sign of a
    // zero in their windows never reaches what they give out.
    bool oversamplingHoldsOnlyZeros (const RateFilters& filters, int factor) noexcept
    {
        if (factor <= 1)
            return true;
        // The whole array is checked, beyond what a shorter 2x filter uses. That part has stayed
        // zero since the filter was set up, so it cannot hide a rest.
        for (const auto& h : filters.up->history)
            if (!holdsOnlyZeros (h.data(), h.size()))
                return false;
        for (const auto& h : filters.down->history)
            if (!holdsOnlyZeros (h.data(), h.size()))
                return false;
        return true;
    }

    bool sameBits (const std::array<SosCascadeState, 2>& a, const std::array<SosCascadeState, 2>& b) noexcept
    {
        // Compares bytes, not values, because the next call repeats this one only from identical
        // bits: zeros of opposite sign would count as equal under ==, and a NaN as unequal to
        // itself. The struct holds nothing but doubles, so there is no padding to upset the
        // comparison.
        return std::memcmp (a.data(), b.data(), sizeof (a)) == 0;
    }
} // namespace

int sosOversamplingFactor (double hostSampleRate, double choice) noexcept
{
    // Rounding goes half away from zero, so 0.5 already turns oversampling on and 0.4 does not.
    // Choices 1 and 2 give the same factor.
    if (std::round (choice) < 1.0)
        return 1;
    if (juce::exactlyEqual (hostSampleRate, rate44k) || juce::exactlyEqual (hostSampleRate, rate48k))
        return 4;
    if (juce::exactlyEqual (hostSampleRate, rate88k) || juce::exactlyEqual (hostSampleRate, rate96k))
        return 2;
    return 1;
}

int sosOversamplingLatency (double hostSampleRate, double choice) noexcept
{
    // Interpolator and decimator each delay by half their length at the raised rate.
    switch (sosOversamplingFactor (hostSampleRate, choice))
    {
        case 4:
            // Each filter alone delays by 70 / 4 = 17.5 host samples, but the pair adds up to a
            // whole 35. At 2x it is 6.5 twice, which makes 13.
            return 2 * quadCentre / 4;
        case 2:
            return 2 * halfBandCentre / 2;
        default:
            return 0;
    }
}

const double* sosOversamplingPrototype (double hostSampleRate, int factor, int& tapCount) noexcept
{
    if (factor == 4)
    {
        tapCount = quadTaps;
        return quadPrototype.data();
    }
    if (factor == 2)
    {
        tapCount = halfBandTaps;
        return juce::exactlyEqual (hostSampleRate, rate88k) ? halfBandPrototype88k.data() : halfBandPrototype96k.data();
    }
    tapCount = 0;
    return nullptr;
}

void initSosRuntime (SosRuntimeState& state) noexcept
{
    state.created = false;
    // No real rate or choice is -1, so the next run sees a change and clears everything. Nothing
    // is cleared here.
    state.storedSampleRate = -1.0;
    state.storedChoice = -1.0;
}

void releaseSosRuntime (SosRuntimeState& state) noexcept
{
    // The storage belongs to the state itself, so nothing is freed. Dropping the flags makes the
    // next run set its filters up again, which also zeroes their histories.
    for (auto* up : { &state.up44k, &state.up48k, &state.up88k, &state.up96k })
        up->setUp = false;
    for (auto* down : { &state.down44k, &state.down48k, &state.down88k, &state.down96k })
        down->setUp = false;
    state.cascades = {};
    state.created = false;
    state.restingFrames = 0;
}

void wakeSosRuntime (SosRuntimeState& state) noexcept
{
    // The histories stay as they are, so the sound goes on without a break. The next call has to
    // run the filters and show the rest anew.
    state.restingFrames = 0;
}

int runSosFilterBank (SosRuntimeState& state, const double* input, int frames, double hostSampleRate, const SosCoefficients& leftNumerator, const SosCoefficients& leftDenominator, const SosCoefficients& rightNumerator, const SosCoefficients& rightDenominator, double choice, double* output) noexcept
{
    // Each work buffer holds 512 * 4 = 2048 values, which is what the largest call fills at 4x.
    frames = std::clamp (frames, 0, sosMaxFramesPerCall);
    if (!state.created)
    {
        releaseSosRuntime (state);
        state.created = true;
    }
    // Histories recorded at another rate or factor mean nothing to the new filters. This comes
    // before the silence test, so a change also ends a rest.
    if (!juce::exactlyEqual (hostSampleRate, state.storedSampleRate) || !juce::exactlyEqual (choice, state.storedChoice))
    {
        clearAll (state);
        state.storedSampleRate = hostSampleRate;
        state.storedChoice = choice;
    }

    const bool silentIn = ExactSilence::isSilent (input, 2 * frames);
    // The rest was shown for one frame count, so a silent call of another length runs the filters
    // and can set a new count. Coefficients are not compared here; a caller that brings new ones
    // has to call wakeSosRuntime first, or this branch keeps answering with zeros.
    if (silentIn && frames > 0 && frames == state.restingFrames)
    {
        std::fill (output, output + 2 * frames, 0.0);
        ++state.restingCalls;
        return frames;
    }
    // Each call that gets this far starts as not resting, and only the test at the end can set the
    // count again.
    state.restingFrames = 0;
    // The copy is needed only for the comparison after a silent call, so calls with sound skip it.
    if (silentIn)
        state.cascadesBefore = state.cascades;

    const int factor = sosOversamplingFactor (hostSampleRate, choice);
    const int raised = frames * factor;
    const SosCoefficients* numerators[2] = { &leftNumerator, &rightNumerator };
    const SosCoefficients* denominators[2] = { &leftDenominator, &rightDenominator };
    auto filters = filtersFor (state, hostSampleRate);

    if (factor > 1)
    {
        int tapCount = 0;
        const double* prototype = sosOversamplingPrototype (hostSampleRate, factor, tapCount);
        // Set-up happens within the call, but it only copies ready-made taps into fixed arrays.
        // The flag keeps it from wiping the histories on later calls.
        if (!filters.up->setUp)
            setUpInterpolator (*filters.up, prototype, tapCount, factor);
        if (!filters.down->setUp)
            setUpDecimator (*filters.down, prototype, tapCount, factor);
    }

    // A channel's input is read completely into its work buffer before its output is written, so
    // the filters also work when output and input are the same buffer.
    for (int channel = 0; channel < 2; ++channel)
    {
        const double* in = input + channel * frames;
        double* work = state.work[(size_t) channel].data();
        if (factor > 1)
            interpolate (*filters.up, channel, in, frames, work);
        else
            std::copy (in, in + frames, work);

        // The cascade runs in place on the raised samples, so its coefficients have to be designed
        // for the raised rate, not the host rate.
        runCascade (state.cascades[(size_t) channel], *numerators[channel], *denominators[channel], work, raised);

        double* out = output + channel * frames;
        if (factor > 1)
            decimate (*filters.down, channel, work, raised, out);
        else
            std::copy (work, work + frames, out);
    }

    // Same histories, zeros in and out: the next call of as many zeros repeats this one exactly
    // (a whole call moves the decimator's phase by whole outputs, so it ends where it began).
    if (silentIn && frames > 0 && ExactSilence::isSilent (output, 2 * frames) && sameBits (state.cascades, state.cascadesBefore)
        && oversamplingHoldsOnlyZeros (filters, factor))
        state.restingFrames = frames;
    return frames;
}
} // namespace posteq
