#pragma once

// BS.1770 K-weighting for a stereo signal: a high-shelf pre-filter then a high-pass, each a
// second-order section defined at 48 kHz and refitted to other rates from its analog prototype.
// Plain numeric object: used on whichever single thread owns it (loudness worker or audio thread).

struct BiquadSection
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
};

class KWeightingFilter
{
public:
    /** The two sections at 48 kHz (ITU-R BS.1770-4, Table 1 and Table 2). */
    static constexpr BiquadSection preFilter48k{ 1.53512485958697, -2.69169618940638, 1.19839281085285, 1.0, -1.69065929318241, 0.73248077421585 };
    static constexpr BiquadSection highPass48k{ 1.0, -2.0, 1.0, 1.0, -1.99004745483398, 0.99007225036621 };
    static constexpr double designRate = 48000.0;

    /** Refits one 48-kHz section to rate fs: recovers shelf/band/low gains, centre and Q, and applies
        the bilinear transform again with pre-warping. fs == 48000 returns the section unchanged. */
    static BiquadSection refit (const BiquadSection& at48k, double fs) noexcept;

    /** Stores the rate; the next design or refit uses it. */
    void setSampleRate (double fs) noexcept { sampleRate = fs; }
    double getSampleRate() const noexcept { return sampleRate; }

    /** Loads both 48-kHz sections and refits them to fs (always from the 48-kHz values). */
    void prepare (double fs) noexcept;

    /** Weights n frames of each channel into the outputs (in place allowed). The first call designs
        for the stored rate and zeroes the states; a pending refit is applied first, keeping states. */
    void processSamples (const double* inLeft, const double* inRight, double* outLeft, double* outRight, int n) noexcept;

    /** Zeroes the eight filter states. */
    void reset() noexcept;

    /** Asks for a refit to the stored rate before the next block. */
    void requestRefit() noexcept { refitRequested = true; }
    bool isRefitRequested() const noexcept { return refitRequested; }

    /** Applies a pending refit now (the core does it at the start of a step). */
    void applyPendingRefit() noexcept;

    /** Designs for the stored rate and zeroes the states. */
    void design() noexcept;

    /** Marks the filter undesigned, so the next use designs it again. */
    void release() noexcept { designed = false; }
    bool isDesigned() const noexcept { return designed; }

    const BiquadSection& getPreFilter() const noexcept { return section1; }
    const BiquadSection& getHighPass() const noexcept { return section2; }

private:
    struct State
    {
        double z1 = 0.0, z2 = 0.0;
    };

    static double runSection (const BiquadSection& s, State& st, double x) noexcept;

    double sampleRate = designRate;
    BiquadSection section1 = preFilter48k;
    BiquadSection section2 = highPass48k;
    State states[2][2]; // [channel][section]
    bool designed = false;
    bool refitRequested = false;
};
