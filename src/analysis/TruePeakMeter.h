#pragma once

// True peak (dBTP) of each block of stereo samples: each channel is oversampled to at least
// 192 kHz by a 24-taps-per-phase Kaiser-windowed sinc interpolator whose history continues from
// block to block, and the largest magnitude over both channels is returned. Owned by one thread.

#include <array>
#include <vector>

class TruePeakMeter
{
public:
    /** Input samples spanned by each polyphase branch. */
    static constexpr int tapsPerPhase = 24;
    static constexpr int historyLength = tapsPerPhase - 1;
    /** Kaiser window shape parameter of the interpolator. */
    static constexpr double kaiserBeta = 7.856158;
    /** Oversampling factors of the eight interpolating bands, largest first. */
    static constexpr std::array<int, 8> bandFactors{ 256, 128, 64, 32, 16, 8, 4, 2 };

    TruePeakMeter();

    /** Factor R for rate fs: the smallest power of two with fs * R >= 192 kHz (1 at or above it, or for NaN). */
    static int factorForRate (double fs) noexcept;

    /** Taps h_R[0 .. 24R - 1] of band R (R one of bandFactors). */
    const std::vector<double>& tapsFor (int factor) const noexcept;

    /** Modified Bessel function of the first kind, order 0. */
    static double besselI0 (double x) noexcept;

    /** Zeroes the histories of every band. */
    void clear() noexcept;

    /** True peak of n >= 1 frames in dBTP; advances the history of fs's band once. Returns false
        and touches nothing for n <= 0. */
    bool measureBlock (const double* left, const double* right, int n, double fs, double& truePeakDb) noexcept;

    /** Oversamples one channel's block by factor into out (factor * n values), continuing that
        channel's history of the band. factor 1 copies the samples. */
    void interpolate (int channel, const double* samples, int n, int factor, double* out) noexcept;

private:
    static int bandIndex (int factor) noexcept;
    double channelPeakMagnitude (int channel, const double* samples, int n, int factor) noexcept;
    template <typename Sink>
    void runInterpolator (int channel, const double* samples, int n, int factor, Sink&& sink) noexcept;

    std::array<std::vector<double>, bandFactors.size()> taps;
    std::array<std::vector<double>, bandFactors.size()> polyphase; // taps regrouped phase by phase
    // Last 23 input samples per band and channel, oldest first.
    std::array<std::array<std::array<double, historyLength>, 2>, bandFactors.size()> history{};
    std::vector<double> work; // history + block, reused
};
